/*
 * Edits or shows one memo line in a small modal dialog. EditMemoItem opens it with the line's id,
 * bOkClick checks the text and writes it through Tdata_mod, and the dialog is accepted only after
 * a successful write. The id then travels back through itemId to the caller.
 */
#include "parts/certify/recememo.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Trece_memo_frm::Trece_memo_frm(int headId, int originalId, int itemNo, bool editable, int item, const QString &memo,
                               QWidget *owner)
    : QDialog(owner), itemId(item), m_headId(headId), m_originalId(originalId)
{
    setObjectName(QStringLiteral("rece_memo_frm"));
    setWindowTitle(GetLangText(1003032, QStringLiteral("Incoming memo")));
    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 99999);
    CurrencyEdit6->setValue(itemNo);
    CurrencyEdit6->setEnabled(false);
    Edit1 = new QLineEdit(memo, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Setting the limit also cuts text already in the field: of a 70-character memo the first 60
    // remain.
    Edit1->setMaxLength(60);
    Edit1->setReadOnly(!editable);
    bOk = qiro::invoicing::NewButton(this, "bOk", 1000035, "Ok");
    b_cancel = qiro::invoicing::NewButton(this, "b_cancel", 1000036, "Cancel");
    // In read-only use there is no OK button, so nothing can be written and EditMemoItem returns
    // false.
    bOk->setVisible(editable);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CurrencyEdit6);
    layout->addWidget(Edit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bOk, &QPushButton::clicked, this, [this] {
        try {
            bOkClick();
        } catch (const Exception &e) {
            // The exception is handled inside the slot because it must not pass through Qt's
            // signal delivery. accept() has not been reached then, so the text stays on screen for
            // another try.
            TZAppEventsList::HandleException(this, e);
        }
    });
    if (editable)
        Edit1->setFocus();
}

void Trece_memo_frm::bOkClick()
{
    // Text made of blanks alone counts as empty, but accepted text is written untrimmed.
    if (Edit1->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(1004389, QStringLiteral("A megjegyzés nem lehet üres!")), mtWarning, mbOK);
        Edit1->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    TMoveTempItem item;
    item.itemNo = CurrencyEdit6->value();
    // The same text goes into both the description and the memo of the line.
    item.description = Edit1->text();
    item.memo = Edit1->text();
    item.originalId = m_originalId;
    // The write works on a copy of the id, so itemId keeps its old value unless the write
    // succeeds.
    int id = itemId;
    // A refused write keeps the dialog open.
    if (!dm || !dm->WriteMoveTempItemShort(id, m_headId, 8, item))
        return;
    itemId = id;
    accept();
}

bool EditMemoItem(QWidget *owner, int headId, int originalId, int itemNo, bool editable, int &itemId,
                  const QString &memo)
{
    Trece_memo_frm dialog(headId, originalId, itemNo, editable, itemId, memo, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's id is touched only when the line was written.
    itemId = dialog.itemId;
    return true;
}
