/*
 * Two modal dialogs for who pays a job: one divides its parts and labour in percent between four
 * payers, the other picks a single paying partner. ShowJobDivide and ShowPayerChoice build and run
 * them, and write to the caller's variables only after an accepted choice, so a cancel leaves
 * those as they were. The division travels as eight numbers, parts at the even indexes and labour
 * at the odd ones, and the edits, the sums and the final check all depend on that order.
 */
#include "repairorder/jobs/jobdivide.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "partners/customerselect.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

QString jdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Adds one column of the split: first 0 takes indexes 0, 2, 4 and 6 (parts), first 1 takes 1, 3, 5
// and 7 (labour). The adding is done in Decimal because JobDivideComplete tests the total for
// equality, where the rounding errors of double sums would matter.
qiro::Decimal jdSum(const std::array<double, 8> &split, int first)
{
    qiro::Decimal sum;
    for (int i = first; i < 8; i += 2)
        sum += qiro::Decimal::FromDouble(split[i]);
    return sum;
}

} // namespace

namespace qiro::repairorder {

bool JobDivideComplete(const std::array<double, 8> &split)
{
    const Decimal hundred = Decimal::FromDouble(100);
    return jdSum(split, 0) == hundred && jdSum(split, 1) == hundred;
}

} // namespace qiro::repairorder

Tjob_divide_frm::Tjob_divide_frm(const QString &description, const std::array<double, 8> &split, bool readOnly,
                                 QWidget *owner)
    : TZForm(owner)
{
    setObjectName(QStringLiteral("job_divide_frm"));
    setWindowTitle(jdText(1010159, "Munka felosztás"));
    auto *main = new QVBoxLayout(this);
    auto *caption = new QLabel(description, this);
    caption->setObjectName(QStringLiteral("l_description"));
    main->addWidget(caption);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(jdText(0, "Alkatrész"), this), 0, 1);
    grid->addWidget(new QLabel(jdText(0, "Munkadíj"), this), 0, 2);
    const char *rows[] = {"Vevő", "Garancia", "Saját", "Gyűjtő"};
    // The names follow the index order of the split, a parts and labour pair for each payer in the
    // order of the row captions above. Reordering one list without the other would put shares
    // under the wrong payer.
    const char *names[] = {"ce_custpay_part",   "e_custpay_labour", "ce_warranty_part", "e_warranty_labour",
                           "ce_selfpay_part",   "e_selfpay_labour", "ce_gatherer_part", "e_gatherer_labour"};
    for (int i = 0; i < 8; ++i) {
        ne_split[i] = WsNumEdit(this, names[i], 2);
        ne_split[i]->SetValue(split[i]);
        ne_split[i]->SetReadOnly(readOnly);
        connect(ne_split[i], &TZCustomNumEdit::OnExit, this, [this] { RecountSums(); });
        // Row 0 and column 0 hold the captions, hence the + 1. Index 5, for example, lands in row
        // 3, column 2: the labour share of the third payer.
        grid->addWidget(ne_split[i], i / 2 + 1, i % 2 + 1);
    }
    for (int r = 0; r < 4; ++r)
        grid->addWidget(new QLabel(jdText(0, rows[r]), this), r + 1, 0);
    grid->addWidget(new QLabel(jdText(1004103, "Összesen"), this), 5, 0);
    l_parts_sum = new QLabel(this);
    l_parts_sum->setObjectName(QStringLiteral("l_parts_sum"));
    l_labour_sum = new QLabel(this);
    l_labour_sum->setObjectName(QStringLiteral("l_labour_sum"));
    grid->addWidget(l_parts_sum, 5, 1);
    grid->addWidget(l_labour_sum, 5, 2);
    main->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    b_ok->setEnabled(!readOnly);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    main->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The edits report only when they are left, so the sums of the starting values have to be
    // shown here.
    RecountSums();
}

std::array<double, 8> Tjob_divide_frm::Split() const
{
    std::array<double, 8> split{};
    for (int i = 0; i < 8; ++i)
        split[i] = ne_split[i]->Value();
    return split;
}

void Tjob_divide_frm::RecountSums()
{
    const std::array<double, 8> split = Split();
    l_parts_sum->setText(jdSum(split, 0).ToString(2));
    l_labour_sum->setText(jdSum(split, 1).ToString(2));
}

void Tjob_divide_frm::b_okClick()
{
    // Pressing Enter can trigger the button while the cursor is still in an edit. Taking the focus
    // makes that edit lose it before the split is read.
    b_ok->setFocus();
    RecountSums();
    if (!qiro::repairorder::JobDivideComplete(Split())) {
        WsMessage(1003712, QStringLiteral("A felosztásnak el kell érnie a 100%-ot!"));
        // The dialog stays open with the entered values, so the user can correct the shares.
        return;
    }
    accept();
}

bool ShowJobDivide(const QString &description, std::array<double, 8> &split, bool readOnly)
{
    Tjob_divide_frm w(description, split, readOnly, QApplication::activeWindow());
    // A read-only view returns false however it is closed, so the caller never takes it for a
    // change.
    if (w.exec() != QDialog::Accepted || readOnly)
        return false;
    split = w.Split();
    return true;
}

Twkf_change_cus_when_invoicing_frm::Twkf_change_cus_when_invoicing_frm(int ownerId, const QString &name,
                                                                       const QString &memo, QWidget *owner)
    : TZForm(owner), m_ownerId(ownerId)
{
    setObjectName(QStringLiteral("wkf_change_cus_when_invoicing_frm"));
    setWindowTitle(jdText(2060405, "A munkát fizető partner"));
    auto *main = new QVBoxLayout(this);
    e_name = new TZComboEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setText(name);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setPlainText(memo);
    m_memo->setReadOnly(true);
    main->addWidget(e_name);
    main->addWidget(m_memo);
    auto *buttons = new QHBoxLayout;
    sbtn_owner = WsButton(this, "sbtn_owner", 1001336, QStringLiteral("Tulajdonos"));
    sbtn_other = WsButton(this, "sbtn_other", 2002988, QStringLiteral("Más partner"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    // Without an owner id there is nothing to choose here; the check also ensures that
    // sbtn_ownerClick stores a positive id, which ShowPayerChoice requires.
    sbtn_owner->setEnabled(ownerId > 0);
    buttons->addWidget(sbtn_owner);
    buttons->addWidget(sbtn_other);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    main->addLayout(buttons);
    connect(sbtn_owner, &QPushButton::clicked, this, [this] { sbtn_ownerClick(); });
    connect(sbtn_other, &QPushButton::clicked, this, [this] { sbtn_otherClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Twkf_change_cus_when_invoicing_frm::sbtn_ownerClick()
{
    m_partnerId = m_ownerId;
    accept();
}

void Twkf_change_cus_when_invoicing_frm::sbtn_otherClick()
{
    // The earlier choice is dropped before the search starts. If the search ends without a
    // positive id, the dialog stays open with partner 0, and the user can search again or cancel.
    m_partnerId = 0;
    e_name->clear();
    m_memo->clear();
    int chosen = 0;
    // The name and memo fields are passed along because ShowPayerChoice reads its results from
    // them once the dialog is accepted.
    if (ChooseCustomer(chosen, e_name, m_memo, nullptr) && chosen > 0) {
        m_partnerId = chosen;
        accept();
    }
}

// The name and memo go in as the texts first shown and come back as the chosen ones, while
// partnerId is only written, so the current payer's id has no influence on the dialog.
bool ShowPayerChoice(int &partnerId, int ownerId, QString &name, QString &memo)
{
    Twkf_change_cus_when_invoicing_frm w(ownerId, name, memo, QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted || w.PartnerId() <= 0)
        return false;
    partnerId = w.PartnerId();
    name = w.e_name->text();
    memo = w.m_memo->toPlainText();
    return true;
}
