// The quotation's insurance page: the compulsory motor liability and the comprehensive
// insurance offered with the vehicle, each with its insurer, premiums, bonus classes,
// payment and the dealer's commission from the insurer.

#include "vehiclesales/quotation/ncarbiddetail.h"

#include "base/decimal.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/core/ncarbidfinancing.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using qiro::Decimal;

namespace {

// The lookups of a group by their data-module sources.
TDataSource *niSource(const char *name)
{
    // Without the data module there is no source, and the caller leaves its lookup without a list.
    TdmVHC *vhc = TdmVHC::Instance();
    if (!vhc)
        return nullptr;
    const struct
    {
        const char *name;
        TZRpcClientDBQuery *query;
        TDataSource *source;
    } sources[] = {{"BONUS_TPI", vhc->qryINSURANCE_BONUS_CLASS_TPI, vhc->dsINSURANCE_BONUS_CLASS_TPI},
                   {"BONUS_CASCO", vhc->qryINSURANCE_BONUS_CLASS_CASCO, vhc->dsINSURANCE_BONUS_CLASS_CASCO},
                   {"FREQ_TPI", vhc->qryINSURANCE_PAYM_FREQ_TPI, vhc->dsINSURANCE_PAYM_FREQ_TPI},
                   {"FREQ_CASCO", vhc->qryINSURANCE_PAYM_FREQ_CASCO, vhc->dsINSURANCE_PAYM_FREQ_CASCO},
                   {"PAYM_TYPE", vhc->qryINSURANCE_PAYM_TYPE, vhc->dsINSURANCE_PAYM_TYPE}};
    for (const auto &s : sources)
        if (qstrcmp(s.name, name) == 0) {
            // A list is opened when a lookup first asks for it and is then shared. Both bonus
            // lookups of a group use one source, and both groups use the one for the payment type.
            if (s.query && !s.query->Active())
                s.query->Open();
            return s.source;
        }
    return nullptr;
}

} // namespace

// One insurance group: its controls and the positions they are saved under.
struct TfrmNcarBidDetail::TInsuranceGroup
{
    // Stands in the control names and so in the column names too, as in INS_TPI_ and INS_CASCO_.
    const char *prefix;
    // The first position of the block that both insurances lay out alike: 150 for TPI and 166 for
    // CASCO. The yearly premium is at +2, the initial one at +3, the commission percentage at +6
    // and its amount at +7.
    int firstFlag;
    QCheckBox *selfContract = nullptr, *marginEnabled = nullptr;
    std::vector<QRadioButton *> kinds;
    // Each insurer's edit with its change position. TPI has two of them, the present and the
    // previous insurer; CASCO has one.
    std::vector<std::pair<TZComboEdit *, int>> insurers;
    TZCurrencyEdit *perYear = nullptr, *initial = nullptr, *commissionPercent = nullptr, *commissionAmount = nullptr;
    // Belongs to the accounting page and receives a copy of the initial premium.
    TZCurrencyEdit *accountingInitial = nullptr;
    QWidget *margin = nullptr;
};

// Builds both insurances with one loop body, so they differ only in their tables and in the branch
// on tpi. Besides the group records, it fills the lists of lookups, texts and amounts from which
// LoadInsuranceControls later works.
void TfrmNcarBidDetail::buildInsurancePage()
{
    ts_insurance = new QWidget(pcMain);
    ts_insurance->setObjectName(QStringLiteral("ts_insurance"));
    auto *page = new QHBoxLayout(ts_insurance);
    // The accounting edits are copied into the table as pointers, so they must exist before this
    // method runs.
    const struct
    {
        const char *prefix;
        int captionId;
        const char *caption;
        const char *bonus, *freq;
        TZCurrencyEdit *accounting;
    } groups[] = {{"TPI", 2205441, "KGFB", "BONUS_TPI", "FREQ_TPI", cueACCOUNTING_INS_TPI_AMOUNT_INITIAL},
                  {"CASCO", 2205456, "CASCO", "BONUS_CASCO", "FREQ_CASCO", cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL}};
    for (const auto &g : groups) {
        const bool tpi = qstrcmp(g.prefix, "TPI") == 0;
        const QString pre = QLatin1String(g.prefix);
        // Shared ownership, because the change handlers connected below hold the group as well as
        // m_insuranceGroups. It therefore lives as long as either needs it.
        auto group = std::make_shared<TInsuranceGroup>();
        group->prefix = g.prefix;
        group->accountingInitial = g.accounting;
        auto *box = new QGroupBox(nbdText(g.captionId, g.caption), ts_insurance);
        box->setObjectName(QStringLiteral("grbINS_%1").arg(pre));
        auto *grid = new QGridLayout(box);
        int row = 0;
        // Puts the prefix into the pattern, so cueINS_%1_AMOUNT_INITIAL becomes
        // cueINS_TPI_AMOUNT_INITIAL. The load derives column names from these names, so renaming a
        // control here also changes the column it reads.
        const auto named = [&pre](QWidget *w, const char *pattern) {
            w->setObjectName(QString::fromLatin1(pattern).arg(pre));
            return w;
        };
        // Makes a handler for fields that move no others: it marks its one position unless a load
        // is running.
        const auto flagged = [this](int flag) {
            return [this, flag] {
                if (!FLoading)
                    MarkChanged(flag);
            };
        };
        // Flags run from 142 for the liability and from 160 for the comprehensive insurance.
        const int base = tpi ? 142 : 160;
        group->selfContract = new QCheckBox(nbdText(2205452, "Ügyfél köti"), box);
        named(group->selfContract, "cbINS_%1_SELF_CONTRACT");
        grid->addWidget(group->selfContract, row++, 0, 1, 2);
        connect(group->selfContract, &QAbstractButton::clicked, this, flagged(base));
        BindChangeValue(base, [c = group->selfContract] { return QVariant(c->isChecked()); });
        // Both tables come from one declaration and so share their unnamed type, which lets one
        // pointer below refer to either. CASCO has two kinds, and its empty third entry ends the
        // loop.
        const struct
        {
            int id;
            const char *caption, *name;
        } tpiKinds[] = {{2205453, "Új belépő", "rbtnINS_%1_NEW_ENTRANT"},
                        {2205455, "Nem új belépő", "rbtnINS_%1_OLD_ENTRANT"},
                        {2205454, "Párhuzamos üzemeltetés", "rbtnINS_%1_PARALLEL"}},
          cascoKinds[] = {{2205459, "NO CASCO", "rbtnINS_%1_NO_CASCO"},
                          {2205633, "Beépített CASCO", "rbtnINS_%1_BUILT_IN_CASCO"},
                          {0, nullptr, nullptr}};
        auto *kindRow = new QHBoxLayout;
        auto *kindBox = new QWidget(box);
        kindBox->setLayout(kindRow);
        const auto *kinds = tpi ? tpiKinds : cascoKinds;
        for (int i = 0; i < 3 && kinds[i].caption; ++i) {
            auto *r = new QRadioButton(nbdText(kinds[i].id, kinds[i].caption), kindBox);
            named(r, kinds[i].name);
            group->kinds.push_back(r);
            // The kinds follow directly after the group's base: 143 to 145 for TPI, 161 and 162
            // for CASCO.
            BindChangeValue(base + 1 + i, [r] { return QVariant(r->isChecked()); });
            kindRow->addWidget(r);
        }
        // The buttons exclude one another, and each is saved under its own mark: a click
        // marks them all, so the one it unticked is written too.
        for (QRadioButton *r : group->kinds)
            connect(r, &QAbstractButton::clicked, this, [this, base, count = int(group->kinds.size())] {
                if (FLoading)
                    return;
                for (int i = 0; i < count; ++i)
                    MarkChanged(base + 1 + i);
            });
        grid->addWidget(kindBox, row++, 0, 1, 2);
        // Takes grid and row by reference, so a row always goes to wherever these two point at the
        // time of the call. The commission part further down depends on this.
        const auto addRow = [&](int id, const char *caption, QWidget *edit) {
            grid->addWidget(new QLabel(nbdText(id, caption), box), row, 0);
            grid->addWidget(edit, row, 1);
            ++row;
        };
        // No BindChangeValue here, because bindPartnerChooser already binds the position to the
        // insurer's id.
        const auto insurer = [&](const char *name, int id, const char *caption, int insurerFlag) {
            auto *e = new TZComboEdit(box);
            named(e, name);
            group->insurers.emplace_back(e, insurerFlag);
            addRow(id, caption, e);
            // The insurers only.
            bindPartnerChooser(e, insurerFlag, 60);
        };
        const auto lookup = [&](const char *name, int id, const char *caption, const char *source, int lookupFlag) {
            auto *l = new TZDBLookupComboBox(box);
            named(l, name);
            // A lookup without a source is still placed and bound; it merely offers no entries.
            if (TDataSource *ds = niSource(source)) {
                l->SetListSource(ds);
                l->SetKeyField(QStringLiteral("id"));
                l->SetListField(QStringLiteral("description"));
            }
            addRow(id, caption, l);
            connect(l, &TZDBLookupComboBox::OnKeyValueChanged, this, flagged(lookupFlag));
            BindChangeValue(lookupFlag, [l] { return l->KeyValue(); });
            // The column is the control's name without its six-letter dblcmb, such as
            // INS_TPI_PAYMENT_TYPE. The load adds _ID to it.
            m_insuranceLookups.emplace_back(l, QString::fromLatin1(name).arg(pre).mid(6));
        };
        // Binds the value but connects no change handler. Each caller has to do that, since some
        // amounts only mark themselves while others start a calculation.
        const auto amount = [&](const char *name, int id, const char *caption, int amountFlag, int decimals,
                                double maxValue) {
            auto *e = new TZCurrencyEdit(box);
            named(e, name);
            e->SetDecimalPlaces(decimals);
            e->SetDisplayFormat(AmountDisplayFormat(decimals));
            if (maxValue > 0)
                e->SetMaxValue(maxValue);
            addRow(id, caption, e);
            BindChangeValue(amountFlag, [e] { return QVariant(e->Value()); });
            return e;
        };
        const auto text = [&](const char *name, int id, const char *caption, int textFlag) {
            auto *e = new QLineEdit(box);
            named(e, name);
            addRow(id, caption, e);
            connect(e, &QLineEdit::textEdited, this, flagged(textFlag));
            BindChangeValue(textFlag, [e] { return QVariant(e->text()); });
            // Dropping the leading e leaves the column name, which is used as it stands.
            m_insuranceTexts.emplace_back(e, QString::fromLatin1(name).arg(pre).mid(1));
        };
        if (tpi) {
            insurer("cmbeINS_%1_INSURER", 2205447, "Biztosító", 146);
            insurer("cmbeINS_%1_PREV_INSURER", 2205444, "Előzmény biztosító", 147);
            text("eINS_%1_PREV_LIC_PLATE_NUMBER", 2205448, "Előző frsz.", 148);
            text("eINS_%1_PREV_POLICY_NUMBER", 2205450, "Előző kötvsz.", 149);
        } else {
            insurer("cmbeINS_%1_INSURER", 2205447, "Biztosító", 163);
            TZCurrencyEdit *percent = amount("cueINS_%1_SELF_SOURCE_PERCENT", 2205457, "Önrész %", 164, 0, 100);
            TZCurrencyEdit *minimum = amount("cueINS_%1_SELF_SOURCE_AMOUNT", 2205458, "Önrész min.díj", 165, 2, 0);
            for (const auto &[e, f] : {std::pair{percent, 164}, std::pair{minimum, 165}})
                connect(e, &TZCustomMaskEdit::OnChange, this, flagged(f));
            // These two exist for CASCO only, so they are loaded through a separate list and not
            // through the group's members.
            m_insuranceAmounts.emplace_back(percent, QStringLiteral("INS_CASCO_SELF_SOURCE_PERCENT"));
            m_insuranceAmounts.emplace_back(minimum, QStringLiteral("INS_CASCO_SELF_SOURCE_AMOUNT"));
        }
        // The different fields end at 149 and 165. From here both insurances use the same eight
        // offsets, up to 157 and 173.
        const int next = tpi ? 150 : 166;
        lookup("dblcmbINS_%1_PREV_BONUS_CLASS", 2205445, "Jelenlegi bónusz", g.bonus, next);
        lookup("dblcmbINS_%1_CURR_BONUS_CLASS", 2205446, "Köthető bónusz", g.bonus, next + 1);
        group->perYear = amount("cueINS_%1_AMOUNT_PER_YEAR", 2205443, "Éves díj", next + 2, 2, 0);
        group->initial = amount("cueINS_%1_AMOUNT_INITIAL", 2205442, "Eseti díj", next + 3, 2, 0);
        lookup("dblcmbINS_%1_PAYMENT_TYPE", 2205451, "Díjfizetés mód", "PAYM_TYPE", next + 4);
        lookup("dblcmbINS_%1_PAYMENT_FREQ", 2205449, "Díjfizetés ütem", g.freq, next + 5);
        group->firstFlag = next;
        // Steers the visibility of the commission panel only and is bound to no position here.
        group->marginEnabled = new QCheckBox(nbdText(2205436, "Margin"), box);
        named(group->marginEnabled, "cbINS_%1_MARGIN_ENABLED");
        group->marginEnabled->setChecked(true);
        grid->addWidget(group->marginEnabled, row++, 0, 1, 2);
        group->margin = new QWidget(box);
        named(group->margin, "pINS_%1_MARGIN");
        auto *margin = new QGridLayout(group->margin);
        margin->setContentsMargins(0, 0, 0, 0);
        // The panel's row is remembered because row is about to count inside the panel. For TPI
        // that is row 13 of the outer grid.
        const int commissionRow = row;
        grid->addWidget(group->margin, row++, 0, 1, 2);
        {
            // The commission edits live on the margin panel.
            QGridLayout *outer = grid;
            // Turning grid and row to the panel makes amount() place the two commission edits in
            // the panel's rows 0 and 1 without a second version of the helper.
            grid = margin;
            row = 0;
            group->commissionPercent = amount("cueINS_%1_COMMISSION_PERCENT", 2205434, "Jutalék %", next + 6, 2, 999);
            // Replaces the plain format that amount() has just set, so the value is shown with a
            // percent sign.
            group->commissionPercent->SetDisplayFormat(QStringLiteral("0.00 %"));
            group->commissionAmount = amount("cueINS_%1_COMMISSION_AMOUNT", 2205435, "Jutalék összeg", next + 7, 2, 0);
            grid = outer;
            // Continues below the panel: with the panel in row 13, row becomes 14, which then
            // takes the stretch.
            row = commissionRow + 1;
        }
        // Both margin boxes show and hide their panels alike.
        connect(group->marginEnabled, &QAbstractButton::toggled, group->margin, &QWidget::setVisible);
        // The yearly premium plays the part of the credit, so the financing calculation can be
        // reused for the commission. The initial premium is not among them, as it moves no
        // commission.
        const struct
        {
            TZCurrencyEdit *edit;
            int field;
        } followers[] = {{group->perYear, qiro::vhc::bfCredit},
                         {group->commissionPercent, qiro::vhc::bfCommissionPercent},
                         {group->commissionAmount, qiro::vhc::bfCommissionAmount}};
        for (const auto &f : followers) {
            const int field = f.field;
            connect(f.edit, &TZCustomMaskEdit::OnChange, this,
                    [this, group, field] { insuranceChanged(*group, field); });
        }
        // The initial premium goes to the accounting page at once and the totals are summed again.
        // During a load nothing is passed on.
        connect(group->initial, &TZCustomMaskEdit::OnChange, this, [this, group] {
            if (FLoading)
                return;
            MarkChanged(group->firstFlag + 3);
            group->accountingInitial->SetValue(group->initial->Value());
            CalcAccountingTotals();
        });
        grid->setRowStretch(row, 1);
        m_insuranceGroups.push_back(group);
        page->addWidget(box);
    }
}

// Keeps yearly premium, commission percentage and commission amount in step, as financingChanged
// does for the credit but without an own source. The three edited fields are read,
// ApplyBidFinancingEdit works out the dependent one, and all three are written back.
void TfrmNcarBidDetail::insuranceChanged(TInsuranceGroup &g, int field)
{
    if (FLoading)
        return;
    // The field typed and the one it moves, so that the save writes both.
    const int premium = g.firstFlag + 2, percent = g.firstFlag + 6, amount = g.firstFlag + 7;
    // For TPI, with firstFlag 150, an edited premium marks 152 and 157, an edited percentage 156
    // and 157, and an edited amount 157 and 156.
    MarkChanged(field == qiro::vhc::bfCredit ? premium : field == qiro::vhc::bfCommissionPercent ? percent : amount);
    MarkChanged(field == qiro::vhc::bfCommissionAmount ? percent : amount);
    // The own-source members are left at their defaults and are neither read from controls nor
    // written back.
    qiro::vhc::TBidFinancing f;
    f.credit = Decimal::FromDouble(g.perYear->Value());
    f.commissionPercent = Decimal::FromDouble(g.commissionPercent->Value());
    f.commissionAmount = Decimal::FromDouble(g.commissionAmount->Value());
    Tdata_mod *dm = Tdata_mod::Instance();
    // The premium stands where the credit does: no total to split.
    qiro::vhc::ApplyBidFinancingEdit(f, qiro::vhc::TBidFinancingField(field), Decimal(),
                                     dm ? dm->DefaultCurrencyData().currency_decimal : 0);
    // The write-backs would otherwise call this method again through OnChange and mark fields that
    // nobody typed in.
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    g.perYear->SetValue(f.credit.ToDouble());
    g.commissionPercent->SetValue(f.commissionPercent.ToDouble());
    g.commissionAmount->SetValue(f.commissionAmount.ToDouble());
}

// Finds most columns by cutting the type letters off the control names, so those names have to
// match the quotation's columns. FLoading is set throughout, so neither the commission calculation
// nor the copy to the accounting page runs on loaded values.
void TfrmNcarBidDetail::LoadInsuranceControls()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    TZRpcClientDBQuery *d = qryData.get();
    const auto flag = [d](const QString &column) { return nbdFlag(d, column); };
    for (const auto &g : m_insuranceGroups) {
        const QString pre = QStringLiteral("INS_%1_").arg(QLatin1String(g->prefix));
        g->selfContract->setChecked(flag(pre + QStringLiteral("SELF_CONTRACT")));
        for (QRadioButton *r : g->kinds)
            r->setChecked(flag(r->objectName().mid(4)));
        for (const auto &[e, position] : g->insurers) {
            // Cutting cmbe from cmbeINS_TPI_INSURER leaves INS_TPI_INSURER; with _ID it gives the
            // partner's id and with _NAME the text to show.
            const QString column = e->objectName().mid(4);
            e->SetCustomValue(nbdValue(d, (column + QStringLiteral("_ID")).toLatin1().constData()).toInt());
            e->setText(nbdValue(d, (column + QStringLiteral("_NAME")).toLatin1().constData()).toString());
        }
        // Here the three letters cue are cut, so cueINS_CASCO_AMOUNT_PER_YEAR reads
        // INS_CASCO_AMOUNT_PER_YEAR. A missing value is shown as 0.
        for (TZCurrencyEdit *e : {g->perYear, g->initial, g->commissionPercent, g->commissionAmount})
            e->SetValue(nbdValue(d, e->objectName().mid(3).toLatin1().constData()).toDouble());
    }
    for (const auto &[e, column] : m_insuranceAmounts)
        e->SetValue(nbdValue(d, column.toLatin1().constData()).toDouble());
    for (const auto &[e, column] : m_insuranceTexts)
        e->setText(nbdValue(d, column.toLatin1().constData()).toString());
    for (const auto &[l, column] : m_insuranceLookups) {
        const QVariant key = nbdValue(d, (column + QStringLiteral("_ID")).toLatin1().constData());
        // As with the financing currency, an id that is not positive leaves the lookup without a
        // key.
        l->SetKeyValue(key.toInt() > 0 ? QVariant(key.toInt()) : QVariant());
    }
}
