// The smallest Qt Widgets program that shows a login-like dialog: the baseline of
// startup_bench.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

// The layout is built on the dialog, so the widgets in its rows become the dialog's children and
// go with it; nothing here is deleted by hand.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto *form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Felhasználó"), new QLineEdit);
    auto *password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Jelszó"), password);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // exec shows the dialog and blocks in its event loop until it is closed.
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
