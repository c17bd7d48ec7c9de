#include "toolkit/Backend.h"
#include "toolkit/qt/QtAnsiText.h"

#include <QMessageBox>

namespace toolkit {

namespace {

void ShowQtMessageBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowMessageBox(std::string_view title, std::string_view text) {
    ShowQtMessageBox(FromAnsi(title), FromAnsi(text));
}

void ShowErrorDialog(std::string_view message) {
    QString text = FromMessageText(message);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowQtMessageBox(QStringLiteral("Error"), text);
}

} // namespace toolkit
