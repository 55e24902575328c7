// One refresh tick of the motherboard page, ours beside the plain line break, for descriptions
// from one line to a million characters; and the line break alone, both ways.
#include "Text.h"
#include "Unit1.h"
#include "core/Form.h"
#include "reference_linebreak.h"
#include "worked_example.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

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
    form->Timer1Timer();
    label(state);
}

// The straightforward tick, as a window without any of the shortcuts would run it: every 10 ms
// it reads and converts every control of the page, composes, breaks the description by
// measuring every prefix, converts the result and sets the caption.
struct Input {
    const kemdial::Control *control;
    QWidget *widget;
};

std::vector<Input> motherboardPage()
{
    std::vector<Input> inputs;
    for (const kemdial::Control *c : kemdial::children("pnlMother"))
        if (c->text || c->isChecked)
            inputs.push_back({c, form->findChild<QWidget *>(qName(c->name))});
    return inputs;
}

void straightforwardTick(const std::vector<Input> &page, QLabel *label14)
{
    kemdial::Fields fields;
    for (const Input &in : page) {
        if (in.control->isChecked)
            fields.*(in.control->isChecked) = static_cast<QCheckBox *>(in.widget)->isChecked();
        else if (auto *box = qobject_cast<QComboBox *>(in.widget))
            fields.*(in.control->text) = toCp1251(box->currentText());
        else
            fields.*(in.control->text) = toCp1251(static_cast<QLineEdit *>(in.widget)->text());
    }
    std::string r;
    kemdial::obrabotka(fields, r);
    const std::string preview = ReferenceLineBreak(r, label14->width() - 5, windowWidth);
    label14->setText(fromCp1251(preview));
}

// The straightforward tick while nobody touches the window (range 1: 0), and right after the
// same untimed toggle as TickChanged (1), so that each of our rows has its like.
void TickReference(benchmark::State &state)
{
    describe(modelLength(state));
    QLabel *label14 = strip();
    auto *box = form->findChild<QCheckBox *>("ckbBTX");
    const std::vector<Input> page = motherboardPage();
    straightforwardTick(page, label14);
    if (label14->text() != fromCp1251(PreviewText))
        state.SkipWithError("the straightforward tick shows another preview than the window's");
    for (auto _ : state) {
        if (state.range(1)) {
            state.PauseTiming();
            box->toggle();
            state.ResumeTiming();
        }
        straightforwardTick(page, label14);
    }
    box->setChecked(false);
    label(state);
}

void BreakOurs(benchmark::State &state)
{
    describe(modelLength(state));
    const std::string description = ResultText;
    for (auto _ : state)
        benchmark::DoNotOptimize(kemdial::PreviewLineBreak(description, 514, windowWidth));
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
BENCHMARK(TickReference)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);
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
    form->react("Image2Click");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
}
