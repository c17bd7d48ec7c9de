/*
 * Shows modal error boxes that return once the user closes them. Both entry points convert their
 * bytes to a QString and share one helper.
 */
#include "toolkit/qt/QtDialogs.h"

#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtProgramIcon.h"

#include <QMessageBox>

namespace toolkit {

namespace {

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    // Otherwise Qt guesses the format, and text that looks like markup would be rendered as such.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    GiveProgramIcon(box);
    box.exec();
}

} // namespace

void ShowQtMessageBox(std::string_view title, std::string_view text) {
    ShowErrorBox(FromAnsi(title), FromAnsi(text));
}

void ShowQtErrorDialog(std::string_view message) {
    QString text = FromMessageText(message);
    // Each CR LF pair becomes one line break for Qt.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowErrorBox(QStringLiteral("Error"), text);
}

} // namespace toolkit
