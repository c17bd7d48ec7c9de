// A change of colour of a cell whose caption is one line of 100 MB (cell 1), against the same
// change of a cell with a short caption (cell 2), in the real main window on the platform given
// by QT_QPA_PLATFORM (offscreen here). Each iteration turns the cell red or back to white and
// lets the window repaint it.
//
// The window reads its table from beside this executable; the table is written there first and
// removed at the end.
#include "PairedRuns.h"
#include "toolkit/Application.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtFormWindow.h"
#include "ui/DuzarOzedozoULVOX_v1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>

namespace {

bool WriteTable(const QString& path, qsizetype longLine) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line(longLine, 'W');
    return file.write(line) == line.size() && file.write("\r\nPhase loss\r\n") > 0;
}

void TurnCell(benchmark::State& state, TForm1& form, int cell) {
    bool red = false;
    for (auto _ : state) {
        red = !red;
        form.shpRealTimeErrors[cell]->SetBrushColor(red ? toolkit::clRed : toolkit::clWhite);
        QCoreApplication::processEvents();
    }
    form.shpRealTimeErrors[cell]->SetBrushColor(toolkit::clWhite);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::InitializeBenchmarks(argc, argv);

    toolkit::QtBackend backend;
    toolkit::TApplication application(backend);
    toolkit::Application->SetTitle("Duzar Ozedozo ULVOX");
    const QString table = QDir(QCoreApplication::applicationDirPath()).filePath("Ulvox_Error.dat");
    if (!WriteTable(table, options.quick ? qsizetype(1) << 20 : qsizetype(100) << 20)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(table));
        return 2;
    }

    toolkit::Application->CreateForm(Form1);
    TForm1& form = *Form1;
    form.Show();
    toolkit::WidgetOf(form)->activateWindow();
    if (!QTest::qWaitForWindowExposed(toolkit::WidgetOf(form)))
        std::fprintf(stderr, "the window was not shown\n");
    QCoreApplication::processEvents();

    bench::RegisterPairs(
        options, "cell/long-caption", [&](benchmark::State& state) { TurnCell(state, form, 1); },
        "cell/short-caption", [&](benchmark::State& state) { TurnCell(state, form, 2); },
        benchmark::kMicrosecond, 0.2);
    const int result = bench::RunAndSummarise();
    QFile::remove(table);
    return result;
}
