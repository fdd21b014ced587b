/*
 * Shows one overdue item in a modal dialog and, in edit mode, writes its reminder type, its
 * no-reminder day and its list flag through the UPDATE_riasztasok procedure. EditReminderRecord
 * builds the dialog, hands the candidate and the mode to Fill and then runs it. Fill keeps the id
 * and the mode that Save needs, so it has to come before Save. A save leaves the caller's
 * candidate as it was; the true result tells the caller that its copy is out of date.
 */
#include "finance/letters/remindercandidate.h"

#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "finance/desks/deskgrid.h"
#include "finance/letters/sentreminders.h"
#include "masterdata/register/masterregister.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString rcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tfelszolit_insupd_frm::Tfelszolit_insupd_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("felszolit_insupd_frm"));
    setWindowTitle(rcText(9607038, "Felszólítandó tétel"));
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    const auto shown = [this](const char *name, int maxLength = 0) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        // A length of 0 leaves QLineEdit's own limit in place; passing 0 on would cut the text to
        // nothing.
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    e_cus = shown("e_cus");
    e_bizsz = shown("e_bizsz", 40);
    e_telep = shown("e_telep", 40);
    kes_nap = shown("kes_nap");
    e_kes_kamat = shown("e_kes_kamat");
    ce_kintl = shown("ce_kintl");
    ce_osszeg = shown("ce_osszeg");
    for (QLineEdit *e : {kes_nap, e_kes_kamat, ce_kintl, ce_osszeg})
        e->setAlignment(Qt::AlignRight);
    dbc_tipus = new QComboBox(panel);
    dbc_tipus->setObjectName(QStringLiteral("dbc_tipus"));
    FillReminderTypeChoice(dbc_tipus);
    // The first entry of the choice is "every type": here it stands for none.
    dbc_tipus->setItemText(0, QString());
    dattol = new TZDateEdit(panel);
    dattol->setObjectName(QStringLiteral("dattol"));
    cb_list = new QCheckBox(rcText(1005806, "Listázás"), panel);
    cb_list->setObjectName(QStringLiteral("cb_list"));
    cb_list->setEnabled(false);
    auto *g = new QGridLayout(panel);
    const QList<std::pair<QWidget *, QString>> rows{
        {e_cus, rcText(9607015, "Partner")},
        {e_bizsz, rcText(9607003, "Bizszám")},
        {e_telep, rcText(9607033, "Telephely")},
        {kes_nap, rcText(9607010, "Késés (nap)")},
        {e_kes_kamat, rcText(9607031, "Késedelmi kamat")},
        {ce_kintl, rcText(9607008, "Kintlévőség")},
        {ce_osszeg, rcText(9607011, "Teljes összeg")},
        {dbc_tipus, rcText(9607001, "Felszólítás típus")},
        {dattol, rcText(9607039, "Dátumig nem kell értesítés")}};
    for (int i = 0; i < rows.size(); ++i) {
        g->addWidget(DeskLabel(rows.at(i).second, rows.at(i).first), i, 0);
        g->addWidget(rows.at(i).first, i, 1);
    }
    // The nine pairs take grid rows 0 to 8, so rows.size() puts the check box on row 9, under the
    // date.
    g->addWidget(cb_list, int(rows.size()), 1);
    btn_ok = DeskButton(this, "btn_ok", 9607040, "&Rendben");
    btn_ok->setDefault(true);
    btn_cancel = DeskButton(this, "btn_cancel", 1000142, "Kilép");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    resize(440, 360);
    // The dialog closes after a successful Save; when the server refuses, it stays open with the
    // entries kept.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfelszolit_insupd_frm::Fill(const TReminderCandidate &c, int mode)
{
    m_id = c.id;
    m_mode = mode;
    e_cus->setText(c.partnerName);
    e_bizsz->setText(c.documentNumber);
    e_telep->setText(c.site);
    kes_nap->setText(QString::number(c.daysLate));
    e_kes_kamat->setText(QString::number(c.interest));
    ce_kintl->setText(QString::number(c.outstanding));
    ce_osszeg->setText(QString::number(c.fullAmount));
    // findData gives -1 for a type id that the choice does not hold, such as a type marked
    // deleted; qMax turns it into 0, the blank entry.
    dbc_tipus->setCurrentIndex(qMax(0, dbc_tipus->findData(c.typeId)));
    dattol->SetDate(c.noReminderUntil.isValid() ? qiro::ToDateTime(c.noReminderUntil) : NoDate);
    // An empty flag ticks the box; Save turns the tick back into null and a missing tick into "n".
    // The box is disabled in the constructor, so the user sees the flag but cannot change it here.
    cb_list->setChecked(c.listFlag.isEmpty());
    // Only a supplier-side item is held back to a day.
    dattol->setEnabled(c.side == QLatin1String("s"));
    if (mode == 2) {
        panel->setEnabled(false);
        for (QWidget *w : panel->findChildren<QWidget *>()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            w->setPalette(p);
        }
    }
    btn_ok->setVisible(mode == 1);
}

bool Tfelszolit_insupd_frm::Save()
{
    // Nothing is written in mode 2, which is also the mode before Fill has run.
    if (m_mode != 1)
        return false;
    // The blank entry carries the data 0 and goes out as null, as does an empty day; a type with
    // id 4 goes out as 4.
    const int type = dbc_tipus->currentData().toInt();
    const QDate until = DeskDay(dattol);
    try {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("UPDATE_riasztasok"),
            {{QStringLiteral("pid"), m_id},
             {QStringLiteral("pfelsz_tipus_ID"), type > 0 ? QVariant(type) : QVariant()},
             {QStringLiteral("pkesl_dat"), until.isValid() ? QVariant(until) : QVariant()},
             {QStringLiteral("pnyomtatando"), cb_list->isChecked() ? QVariant() : QVariant(QStringLiteral("n"))}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    return true;
}

bool EditReminderRecord(QWidget *owner, const TReminderCandidate &candidate, int languageId, int mode)
{
    Q_UNUSED(languageId);
    Tfelszolit_insupd_frm w(owner ? owner : QApplication::activeWindow());
    w.Fill(candidate, mode);
    // In mode 1 an accepted dialog means that Save went through, because the button's handler
    // accepts on no other path. In mode 2 the result is false however the window was closed.
    return w.exec() == QDialog::Accepted && mode == 1;
}
