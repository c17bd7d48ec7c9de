// One digit typed into MaskEdit1 of the real main window, through the decoding and the repaint
// of the cells that changed, against one character typed into a plain QLineEdit in a window of
// the same size and font. Both run on the platform given by QT_QPA_PLATFORM (offscreen here).
//
// Each keystroke overwrites one position; the positions take 7 and 8 by turns, so in the steady
// state every keystroke turns four cells. Beside the time, the MaskEdit1 runs report how many
// cells a keystroke repainted and how many changed colour.
#include "PairedRuns.h"
#include "toolkit/Application.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtFormWindow.h"
#include "toolkit/qt/QtWindow.h"
#include "ui/DuzarOzedozoULVOX_v1.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPositions = 8;

// The digit typed by keystroke i: a pass of 7s over the field, then a pass of 8s, and so on.
char Digit(long i) {
    return (i / kPositions) % 2 ? '8' : '7';
}

void ShowAndActivate(QWidget& window, QWidget& field) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window was not shown and activated\n");
    field.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// Types `key` and lets the window repaint what the keystroke changed.
template <class Key> void Keystroke(QWidget* field, Key key) {
    QTest::keyClick(field, key);
    QCoreApplication::processEvents();
}

// Notes the cells that the panel's window repaints: those its damaged region touches, as the
// window paints each cell that its damage touches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(TForm1& form) : form_(form), panel_(toolkit::WidgetOf(*form.Panel13)) {
        panel_->installEventFilter(this);
    }
    ~PaintCounter() override { panel_->removeEventFilter(this); }

    std::array<bool, TForm1::kCells + 1> painted{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != panel_ || event->type() != QEvent::Paint)
            return false;
        const QRegion& damage = static_cast<QPaintEvent*>(event)->region();
        for (int i = 1; i <= TForm1::kCells; ++i) {
            const toolkit::TRect& b = form_.shpRealTimeErrors[i]->BoundsRect();
            painted[i] |= damage.intersects(QRect(b.left, b.top, b.width, b.height));
        }
        return false;
    }

private:
    TForm1& form_;
    QWidget* panel_;
};

// Per keystroke, on average over a pass of 8s and a pass of 7s over a field of 7s: cells that
// changed colour, cells that were repainted, and cells in one of these sets but not the other.
void CountRepaintedCells(benchmark::State& state, TForm1& form) {
    constexpr long kFirst = kPositions, kLast = 3 * kPositions;
    double changed = 0, repainted = 0, mismatched = 0;
    for (long i = 0; i < kLast; ++i) {
        if (i % kPositions == 0)
            Keystroke(toolkit::WidgetOf(*form.MaskEdit1), Qt::Key_Home);
        std::array<toolkit::TColor, TForm1::kCells + 1> before{};
        for (int c = 1; c <= TForm1::kCells; ++c)
            before[c] = form.shpRealTimeErrors[c]->BrushColor();
        PaintCounter counter(form);
        Keystroke(toolkit::WidgetOf(*form.MaskEdit1), Digit(i));
        if (i < kFirst)
            continue;
        for (int c = 1; c <= TForm1::kCells; ++c) {
            const bool turned = form.shpRealTimeErrors[c]->BrushColor() != before[c];
            changed += turned;
            repainted += counter.painted[c];
            mismatched += turned != counter.painted[c];
        }
    }
    const double keystrokes = kLast - kFirst;
    state.counters["cells_changed"] = changed / keystrokes;
    state.counters["cells_repainted"] = repainted / keystrokes;
    state.counters["cells_mismatched"] = mismatched / keystrokes;
}

// Runs keystrokes into `field`; `restart` brings the field back to its first position after
// every eighth one, outside the timing.
template <class Restart>
void TypeDigits(benchmark::State& state, QWidget& window, QWidget* field, Restart restart) {
    ShowAndActivate(window, *field);
    restart();
    QCoreApplication::processEvents();
    long i = 0;
    for (auto _ : state) {
        Keystroke(field, Digit(i));
        if (++i % kPositions == 0) {
            state.PauseTiming();
            restart();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::InitializeBenchmarks(argc, argv);

    toolkit::QtBackend backend;
    toolkit::TApplication application(backend);
    toolkit::Application->SetTitle("Duzar Ozedozo ULVOX");
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    // The main window as the program makes it, the sample table beside this executable.
    toolkit::Application->CreateForm(Form1);
    TForm1& form = *Form1;

    // The plain field: the same place in a window of the same size and font.
    QWidget plainWindow;
    plainWindow.setFont(toolkit::WidgetOf(form)->font());
    plainWindow.setGeometry(toolkit::WidgetOf(form)->geometry());
    auto* plainField = new QLineEdit(&plainWindow);
    plainField->setGeometry(toolkit::WidgetOf(*form.MaskEdit1)->geometry());

    bench::RegisterPairs(
        options, "keystroke/MaskEdit1",
        [&](benchmark::State& state) {
            TypeDigits(state, *toolkit::WidgetOf(form), toolkit::WidgetOf(*form.MaskEdit1),
                       [&] { QTest::keyClick(toolkit::WidgetOf(*form.MaskEdit1), Qt::Key_Home); });
            CountRepaintedCells(state, form);
        },
        "keystroke/QLineEdit",
        [&](benchmark::State& state) {
            TypeDigits(state, plainWindow, plainField, [&] { plainField->clear(); });
        },
        benchmark::kMicrosecond, 0.2);
    return bench::RunAndSummarise();
}
