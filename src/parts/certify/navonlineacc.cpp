/*
 * Lets the user pick a booking title and a cost cover in a modal dialog. The state that counts is
 * m_bookId: showTitle sets it from the database row, typing in the code field sets it back to 0,
 * and while it is 0 both OK and leaving a filled code field lead to the title chooser. The cost
 * cover lives only in its combo and is read from there. ChooseBookingCostcover runs the dialog and
 * hands both ids back on OK.
 */
#include "parts/certify/navonlineacc.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

Tfrm_nav_online_acc::Tfrm_nav_online_acc(int bookId, int costCoverId, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_nav_online_acc"));
    setWindowTitle(GetLangText(0, QStringLiteral("Nem cikk tétel bevételezése")));
    e_booking_code = new TZComboEdit(this);
    e_booking_code->setObjectName(QStringLiteral("e_booking_code"));
    // The filter lets the dialog see the field's FocusOut event, see eventFilter.
    e_booking_code->installEventFilter(this);
    e_booking_description = new QLineEdit(this);
    e_booking_description->setObjectName(QStringLiteral("e_booking_description"));
    e_booking_description->setReadOnly(true);
    dbc_costcover = new QComboBox(this);
    dbc_costcover->setObjectName(QStringLiteral("dbc_costcover"));
    inv::FillComboFromQuery(dbc_costcover,
                            QStringLiteral("select costcover_id, name from costcover where deleted is null "
                                           "order by costcover_code"),
                            "COSTCOVER_ID", "NAME", true);
    bOk = new QPushButton(GetLangText(1000035, QStringLiteral("Ok")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    b_cancel = new QPushButton(GetLangText(1000036, QStringLiteral("Cancel")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *fields = new QFormLayout;
    fields->addRow(GetLangText(0, QStringLiteral("Jogcím")), e_booking_code);
    fields->addRow(QString(), e_booking_description);
    fields->addRow(GetLangText(0, QStringLiteral("Költséghely")), dbc_costcover);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(e_booking_code, &TZCustomComboEdit::OnButtonClick, this, [this] { e_booking_codeButtonClick(); });
    // A typed code is no chosen title until the chooser confirms one.
    connect(e_booking_code, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) {
            // The text stays as typed, but with the id at 0 it no longer counts as a title, so
            // bOkClick and eventFilter will ask for one.
            m_bookId = 0;
            e_booking_description->clear();
        }
    });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // showTitle comes first because it may propose the title's own cost cover. The caller's choice
    // then replaces it, and a caller that passes 0 starts with no cost cover selected, whatever
    // the title proposes.
    showTitle(bookId);
    if (costCoverId > 0)
        inv::SelectByKey(dbc_costcover, costCoverId);
    else
        dbc_costcover->setCurrentIndex(-1);
}

int Tfrm_nav_online_acc::costCoverId() const
{
    // With nothing selected the index is -1 and the id is 0, which callers treat as not chosen.
    return dbc_costcover->currentIndex() >= 0 ? dbc_costcover->currentData().toInt() : 0;
}

void Tfrm_nav_online_acc::showTitle(int bookId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap title = RegisterQueryRow(
        QStringLiteral("select b.book_id, b.booking_code, nvl(b.k_jogc_id, b.booking_code) k_jogc_id, "
                       "nvl(paramsname('INV_BOOKING_CODES', 1, b.book_id), b.description) k_jogc_megnevezes, "
                       "b.costcover_id from inv_booking_codes b where b.book_id = :b"),
        {{QStringLiteral("b"), bookId}});
    // The id is taken from the row and not from the argument, so a title that is not found leaves
    // 0, that is, none chosen.
    m_bookId = title.value(QStringLiteral("BOOK_ID")).toInt();
    const bool was = m_loading;
    m_loading = true;
    // The guard puts back the former value on every way out, so a nested call does not end the
    // loading state of an outer one.
    const auto restore = qScopeGuard([this, was] { m_loading = was; });
    // With the jogcim_bontas parameter on, the field shows K_JOGC_ID, which the query fills with
    // the booking code where the title has none of its own.
    const bool breakdown = dm && dm->GetSysParamFlag(QStringLiteral("jogcim_bontas"));
    e_booking_code->setText(
        title.value(breakdown ? QStringLiteral("K_JOGC_ID") : QStringLiteral("BOOKING_CODE")).toString());
    e_booking_description->setText(title.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString());
    // The title's own cost cover is proposed where none is chosen.
    if (costCoverId() <= 0 && title.value(QStringLiteral("COSTCOVER_ID")).toInt() > 0)
        inv::SelectByKey(dbc_costcover, title.value(QStringLiteral("COSTCOVER_ID")));
}

void Tfrm_nav_online_acc::e_booking_codeButtonClick()
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *source = lookups ? lookups->GetInvbookDS(1, QStringLiteral("0"), 1, 0) : nullptr;
    // The chooser starts from the typed code and the current id. Only the id it returns is used:
    // showTitle reads code and description again from the database.
    QString code = e_booking_code->text().trimmed(), name;
    int index = 0, chosen = m_bookId;
    if (!ChooseJogcim(this, code, name, 1, QStringLiteral("0"), 1, source ? source->DataSet() : nullptr, index,
                      chosen) ||
        chosen <= 0)
        return;
    // Reached only with a positive id; a cancelled chooser leaves the fields and m_bookId as they
    // were.
    showTitle(chosen);
    dbc_costcover->setFocus();
}

void Tfrm_nav_online_acc::bOkClick()
{
    // OK without a title opens the chooser directly. If that is cancelled the dialog stays open;
    // otherwise the checks go on, with the cost cover that showTitle may just have proposed.
    if (m_bookId <= 0) {
        e_booking_codeButtonClick();
        if (m_bookId <= 0)
            return;
    }
    // The cost cover is required only while its combo is enabled.
    if (dbc_costcover->isEnabled() && costCoverId() <= 0) {
        AppMessageDlg(GetLangText(1004550, QStringLiteral("Nincs költséghely megadva!")), mtWarning, mbOK);
        dbc_costcover->setFocus();
        return;
    }
    accept();
}

bool Tfrm_nav_online_acc::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the code without a chosen title (not to cancel) opens the chooser.
    if (watched == e_booking_code && event->type() == QEvent::FocusOut && m_bookId <= 0 &&
        !e_booking_code->text().trimmed().isEmpty() && !b_cancel->hasFocus() && isVisible())
        QMetaObject::invokeMethod(this, [this] { e_booking_codeButtonClick(); }, Qt::QueuedConnection);
    // The event is passed on in either case, so the field still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

bool ChooseBookingCostcover(QWidget *owner, int &bookId, int &costCoverId)
{
    Tfrm_nav_online_acc dialog(bookId, costCoverId, owner ? owner : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The arguments are written only after OK; on cancel the caller keeps its former ids.
    bookId = dialog.bookId();
    costCoverId = dialog.costCoverId();
    return true;
}
