#include "framework/ui/CQtDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace korvel {

namespace {

QMessageBox::Icon ToQt(IDialogs::Icon icon) {
    switch (icon) {
    case IDialogs::Icon::Information:
        return QMessageBox::Information;
    case IDialogs::Icon::Warning:
        return QMessageBox::Warning;
    case IDialogs::Icon::Error:
        return QMessageBox::Critical;
    case IDialogs::Icon::Question:
        return QMessageBox::Question;
    case IDialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString InitialPath(const IDialogs::FileOptions& options) {
    if (options.fileName.isEmpty())
        return options.directory;
    if (options.directory.isEmpty())
        return options.fileName;
    return QDir(options.directory).filePath(options.fileName);
}

} // namespace

IDialogs::Answer CQtDialogs::MessageBox(QWidget* parent, const QString& text, Buttons buttons,
                                        Icon icon, const QString& title) {
    QMessageBox box(parent);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(ToQt(icon));
    box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    box.setText(text);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        break;
    }
    // Closed without a button: the safe answer of the box.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo)
        return Answer::No;
    return Answer::Cancel;
}

std::optional<QString> CQtDialogs::GetOpenFileName(QWidget* parent, const FileOptions& options) {
    QFileDialog dialog(parent, options.title, InitialPath(options), options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(options.acceptNewName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> CQtDialogs::GetSaveFileName(QWidget* parent, const FileOptions& options) {
    QFileDialog dialog(parent, options.title, InitialPath(options), options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QColor> CQtDialogs::GetColor(QWidget* parent, const QColor& initial) {
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

int CQtDialogs::Exec(QDialog& dialog) {
    return dialog.exec();
}

} // namespace korvel
