// The least a Qt Widgets program does to show a window: one empty window at the main window's
// place and size, in its font (the same family and stand-ins, 11 pixels, hinted in full), and the
// event loop.
// The font is loaded, as in any window that shows text in it, but nothing is drawn with it.
// Built without ULVOX_LOAD_FONT, the window never loads its font at all.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    QFont font;
    font.setFamilies({"MS Sans Serif", "DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans"});
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);
    window.setFont(font);
#ifdef ULVOX_LOAD_FONT
    (void)QFontMetrics(window.font()).height();
#endif
    window.setWindowTitle("Minimal window");
    window.move(621, 184);
    window.resize(368, 554);
    window.show();
    return QApplication::exec();
}
