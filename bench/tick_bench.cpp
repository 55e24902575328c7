// One refresh tick of the motherboard page, ours beside the plain line break, for descriptions
// from one line to a million characters; and the line break alone, both ways.
#include "Cp1251.h"
#include "Unit1.h"
#include "reference_linebreak.h"
#include "worked_example.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TForm1> form;

// The motherboard page of the worked example, with a typed model of `modelLength` characters
// (0: the example's own "P5Q").
void describe(int modelLength)
{
    const QString model = modelLength == 0
                              ? QStringLiteral("P5Q")
                              : QStringLiteral("Deluxe WiFi-AP ").repeated(modelLength / 15 + 1).left(modelLength);
    fillWorkedExample(form.get(), model);
    form->Timer1Timer();
}

// Model lengths of the four descriptions: one line, two lines (about 150 characters), and
// typed models of 10,000 and 1,000,000 characters.
int modelLength(const benchmark::State &state)
{
    static const int lengths[] = {0, 64, 10000, 1000000};
    return lengths[state.range(0)];
}

void label(benchmark::State &state)
{
    state.counters["chars"] = double(ResultText.size());
}

QLabel *strip()
{
    return form->findChild<QLabel *>("Label14");
}

int windowWidth(std::string_view text)
{
    return Form1->fontMetrics().horizontalAdvance(fromCp1251(text));
}

// The tick as it runs while nobody touches the window.
void TickIdle(benchmark::State &state)
{
    describe(modelLength(state));
    for (auto _ : state)
        form->Timer1Timer();
    label(state);
}

// The tick right after a change: a check box at the end of the description is toggled
// between ticks (untimed), so nothing from the previous tick can be reused.
void TickChanged(benchmark::State &state)
{
    describe(modelLength(state));
    auto *box = form->findChild<QCheckBox *>("ckbBTX");
    for (auto _ : state) {
        state.PauseTiming();
        box->toggle();
        state.ResumeTiming();
        form->Timer1Timer();
    }
    box->setChecked(false);
    label(state);
}

// The straightforward tick: compose, break by measuring every prefix, convert and set the
// caption. Composing is the window's own (its remembered preview makes the break inside it
// free), then the plain break follows.
void TickReference(benchmark::State &state)
{
    describe(modelLength(state));
    QLabel *label14 = strip();
    for (auto _ : state) {
        form->Timer1Timer();
        const std::string preview = ReferenceLineBreak(ResultText, label14->width() - 5, windowWidth);
        label14->setText(fromCp1251(preview));
    }
    label(state);
}

void BreakOurs(benchmark::State &state)
{
    describe(modelLength(state));
    const std::string description = ResultText;
    for (auto _ : state)
        benchmark::DoNotOptimize(PreviewLineBreak(description, 514, windowWidth));
    label(state);
}

void BreakReference(benchmark::State &state)
{
    describe(modelLength(state));
    const std::string description = ResultText;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReferenceLineBreak(description, 514, windowWidth));
    label(state);
}

} // namespace

BENCHMARK(TickIdle)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(TickChanged)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(TickReference)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BreakOurs)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BreakReference)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    QApplication::processEvents();
    form->Image2Click();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
}
