/*
 * Shows modal error boxes through Qt, the error dialog first decoding its message and reducing CR
 * LF to LF.
 */
#include "toolkit/Dialogs.h"

#include "toolkit/AnsiText.h"

#include <QMessageBox>

namespace toolkit {

void ShowMessageBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    // Qt's default guesses the format, so a message containing tags could be rendered as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void ShowErrorDialog(std::string_view message) {
    QString text = FromMessageText(message);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowMessageBox(QStringLiteral("Error"), text);
}

} // namespace toolkit
