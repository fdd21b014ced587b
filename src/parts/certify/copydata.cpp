/*
 * Asks through a modal dialog what to copy onto a range of item numbers. Each of the four buttons
 * ends the dialog with its own Choice value as the result code. AskCopyItemData runs the dialog,
 * reads the two number boxes back into the caller's variables and returns the Choice.
 */
#include "parts/certify/copydata.h"

#include "base/langtext.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString copyDataText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tfrm_copy_data::Tfrm_copy_data(int fromItemNumber, int toItemNumber, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_copy_data"));
    setWindowTitle(copyDataText(0, "Jogcím és ÁFA kód másolása"));
    const auto spin = [this](const char *name, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        // The range has to be set before the value: a new QSpinBox stops at 99, so an item number
        // of 150 would otherwise be cut to 99.
        box->setRange(0, 99999);
        box->setValue(value);
        return box;
    };
    from_item_number = spin("from_item_number", fromItemNumber);
    toitem_number = spin("toitem_number", toItemNumber);
    const auto button = [this](const char *name, const char *caption, int answer) {
        auto *b = new QPushButton(copyDataText(0, caption), this);
        b->setObjectName(QLatin1String(name));
        // exec() returns this number. BookAndVat equals QDialog::Accepted (1), so the result has
        // to be compared with Choice and not read as accepted or rejected.
        connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
        return b;
    };
    b_book_vat = button("b_book_vat", "Jogcímet és ÁFA kódot", BookAndVat);
    b_book = button("b_book", "Jogcímet", BookOnly);
    b_vat = button("b_vat", "ÁFA kódot", VatOnly);
    b_neither = button("b_neither", "Egyiket se", Neither);
    auto *range = new QGridLayout;
    range->addWidget(new QLabel(copyDataText(0, "tételszámtól"), this), 0, 0);
    range->addWidget(from_item_number, 0, 1);
    range->addWidget(new QLabel(copyDataText(0, "tételszámig"), this), 0, 2);
    range->addWidget(toitem_number, 0, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_book_vat, b_book, b_vat, b_neither})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(copyDataText(0, "Átmásolja minden tételre a jogcímet és az ÁFA kódot?"), this));
    layout->addLayout(range);
    layout->addLayout(buttons);
}

int AskCopyItemData(QWidget *owner, int &fromItemNumber, int &toItemNumber)
{
    Tfrm_copy_data dialog(fromItemNumber, toItemNumber, owner ? owner : QApplication::activeWindow());
    const int answer = dialog.exec();
    // The boxes are read whatever the answer was, so an edited range comes back even with None.
    fromItemNumber = dialog.from_item_number->value();
    toItemNumber = dialog.toitem_number->value();
    // Escape gives QDialog::Rejected, 0, which lies outside 1 to 4 and becomes None.
    return answer >= Tfrm_copy_data::BookAndVat && answer <= Tfrm_copy_data::Neither ? answer
                                                                                    : int(Tfrm_copy_data::None);
}
