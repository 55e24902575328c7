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
// measuring every prefix, converts the result and sets the caption. The composing is the
// motherboard page's, written out here because the window's own composer also breaks the line
// its own way, which would count twice.
struct Page {
    QComboBox *firma, *model, *chipset, *socket;
    QLineEdit *mgz, *sound;
    QCheckBox *ddr, *ddrii, *ddriii, *ideraid, *ide, *sataraid, *sata, *soundBox;
    std::vector<std::pair<QCheckBox *, const char *>> upToSound, afterSound;
};

Page motherboardPage()
{
    const auto combo = [](const char *name) { return form->findChild<QComboBox *>(name); };
    const auto box = [](const char *name) { return form->findChild<QCheckBox *>(name); };
    const auto edit = [](const char *name) { return form->findChild<QLineEdit *>(name); };
    return {combo("cmbNameOfFirma"), combo("cmbModelMother"), combo("cmbChipset"), combo("cmbSocket"),
            edit("edtMGz"), edit("edSound"), box("ckbDDR"), box("ckbDDRII"), box("ckbDDRIII"),
            box("ckbIDERAID"), box("ckbIDE"), box("ckbSATARAID"), box("ckbSATA"), box("ckbSound"),
            {{box("ckbFDD"), "FDD\\"}, {box("ckbAGP"), "AGP\\"}, {box("ckbPCIE"), "PCI-E\\"}},
            {{box("ckbLan"), "LAN\\"}, {box("ckbWiFI"), "Wi-Fi\\"}, {box("ckbUSB20"), "USB 2.0\\"},
             {box("ckb1394"), "FireWire(1394)\\"}, {box("ckbIrDA"), "IrDA\\"}, {box("ckbAT"), "AT\\"},
             {box("ckbATX"), "ATX\\"}, {box("ckbBTX"), "BTX\\"}, {box("ckbOEM"), "OEM"},
             {box("ckbRETAIL"), "Retail"}}};
}

void straightforwardTick(const Page &p, QLabel *label14)
{
    std::string r;
    if (const std::string s = toCp1251(p.firma->currentText()); !s.empty())
        r += s + " ";
    if (const std::string s = toCp1251(p.model->currentText()); !s.empty())
        r += s + " ";
    if (const std::string s = toCp1251(p.chipset->currentText()); !s.empty())
        r += "<" + s + ">\\";
    if (const std::string s = toCp1251(p.socket->currentText()); !s.empty())
        r += s + "\\";
    if (p.ddr->isChecked())
        r += "DDR" + toCp1251(p.mgz->text()) + "\\";
    if (p.ddrii->isChecked())
        r += "DDRII-" + toCp1251(p.mgz->text()) + "\\";
    if (p.ddriii->isChecked())
        r += "DDRIII-" + toCp1251(p.mgz->text()) + "\\";
    if (p.ideraid->isChecked())
        r += "IDE RAID\\";
    else if (p.ide->isChecked())
        r += "IDE\\";
    if (p.sataraid->isChecked())
        r += "SATA RAID\\";
    else if (p.sata->isChecked())
        r += "SATA\\";
    for (const auto &[box, part] : p.upToSound)
        if (box->isChecked())
            r += part;
    if (p.soundBox->isChecked())
        r += "Sound " + toCp1251(p.sound->text()) + "ch\\";
    for (const auto &[box, part] : p.afterSound)
        if (box->isChecked())
            r += part;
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
    const Page page = motherboardPage();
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
    form->Image2Click();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
}
