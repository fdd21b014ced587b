/*
 * Fills a register description with the list, dialog fields and behaviour of billable items, and
 * does the net, VAT and gross arithmetic behind them. AddInvItemParts sets the data and hangs its
 * handlers on the description's hooks; the helpers above it run later, while a dialog is open. The
 * booking title and the statistical number are held as ids in dlg.extra, under BOOK_ID and KSH_ID,
 * which the choosers write and the save hooks read. Choosing a title stores BOOK_ID first, then
 * takes over that code's VAT and statistical defaults, then recomputes the amounts from the net.
 */
#include "fleet/rental/facodeinvitem.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/ksh.h"
#include "service/jogcim.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace qiro::masterdata;

namespace qiro::fleet {

namespace {

// Works in hundredths and rounds halves away from zero: 0.125 becomes 12.5, then 13, then 0.13,
// and -0.125 gives -0.13.
double Round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Gives null when the dialog has no such field or its control is not a double spin box. Callers
// use the result directly, so a name passed here has to stay one of the Money fields in
// AddInvItemParts.
QDoubleSpinBox *Amount(TMasterEditDialog &dlg, const char *name)
{
    return qobject_cast<QDoubleSpinBox *>(dlg.Field(QString::fromLatin1(name)));
}

// The same rule as for Amount: the name has to belong to a field that is shown as a line edit.
QLineEdit *Line(TMasterEditDialog &dlg, const char *name)
{
    return qobject_cast<QLineEdit *>(dlg.Field(QString::fromLatin1(name)));
}

// Without a data module the flag reads as off, so the statistical number is hidden and ShowTitle
// shows booking codes.
bool SysFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// The rate of the VAT code chosen (0 without one).
double VatRate(TMasterEditDialog &dlg)
{
    auto *combo = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("lc_vat_code")));
    if (!combo || combo->currentData().isNull())
        return 0;
    // The combo's data is the tax_id from its lookup query. An id without a row, or a null rate,
    // ends up as 0, the same as no choice. The result is read by upper-case column names although
    // the SQL is written in lower case.
    return RegisterQueryRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                            {{QStringLiteral("t"), combo->currentData()}})
        .value(QStringLiteral("TAX_VALUE"))
        .toDouble();
}

void ShowAmounts(TMasterEditDialog &dlg, const TInvItemAmounts &a)
{
    // setValue does not emit editingFinished, the signal the net and gross boxes are connected to,
    // so filling all three boxes here starts no further recalculation.
    Amount(dlg, "ce_netto")->setValue(a.net);
    Amount(dlg, "ce_vat")->setValue(a.vat);
    Amount(dlg, "ce_brutto")->setValue(a.gross);
}

// Keeps the net and lets VAT and gross follow it; the net box is rewritten too, with the rounded
// value.
void RecalcFromNet(TMasterEditDialog &dlg)
{
    ShowAmounts(dlg, InvItemFromNet(Amount(dlg, "ce_netto")->value(), VatRate(dlg)));
}

// The code and name of a booking title (the accounting title's code where titles are split).
void ShowTitle(TMasterEditDialog &dlg, int bookId)
{
    // The left join keeps booking codes that have no accounting title, and nvl then falls back to
    // the booking code's own description.
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral(
            "select b.booking_code, b.k_jogc_id, nvl(k.k_jogc_megnevezes, b.description) name from "
            "inv_booking_codes b left join k_jogcimek k on k.k_jogc_id = b.k_jogc_id where b.book_id = :b"),
        {{QStringLiteral("b"), bookId}});
    // An id without a row leaves the texts and BOOK_ID as they were. The dialog setup builds on
    // this: it sets BOOK_ID to 0 before calling, so a title that is not found counts as not
    // chosen.
    if (row.isEmpty())
        return;
    // Holds back the code box's own signals, such as textChanged, until the function ends. The
    // name box is not covered.
    const QSignalBlocker block(Line(dlg, "jogcim_choi"));
    Line(dlg, "jogcim_choi")
        ->setText(SysFlag("jogcim_bontas") ? row.value(QStringLiteral("K_JOGC_ID")).toString()
                                           : row.value(QStringLiteral("BOOKING_CODE")).toString());
    Line(dlg, "jogcim_szoveg")->setText(row.value(QStringLiteral("NAME")).toString());
    dlg.extra.insert(QStringLiteral("BOOK_ID"), bookId);
}

// Id and text are set together, because the box is read-only text and the id in extra is what gets
// saved.
void ShowKsh(TMasterEditDialog &dlg, int kshId, const QString &text)
{
    dlg.extra.insert(QStringLiteral("KSH_ID"), kshId);
    Line(dlg, "ce_ksh")->setText(text);
}

// The booking code's defaults: its VAT code always, its statistical number over one the
// user entered only after the question.
void ApplyBookingDefaults(TMasterEditDialog &dlg, bool questionAllowed)
{
    const int book = dlg.extra.value(QStringLiteral("BOOK_ID")).toInt();
    if (book <= 0)
        return;
    const QVariantMap code = RegisterQueryRow(
        QStringLiteral(
            "select def_ksh, def_tax_id, get_ksh_description(def_ksh, :l) kshnumber from inv_booking_codes "
            "where book_id = :b"),
        {{QStringLiteral("b"), book}, {QStringLiteral("l"), dlg.langId}});
    // The VAT code has to be in the combo before the recalculation at the end, since VatRate reads
    // it from there. That call is explicit because a combo set by the program does not emit
    // activated.
    dlg.SetValue(QStringLiteral("lc_vat_code"), code.value(QStringLiteral("DEF_TAX_ID")));
    const QVariant defKsh = code.value(QStringLiteral("DEF_KSH"));
    bool take = !defKsh.isNull();
    // Asks only when a number the user picked would change. With 12 picked and a default of 15 the
    // question comes up, and an answer other than 1 keeps 12; with 15 picked there is nothing to
    // ask. A null default leaves the number alone.
    if (take && dlg.extra.value(QStringLiteral("KSH_ENTERED")).toBool() &&
        defKsh.toInt() != dlg.extra.value(QStringLiteral("KSH_ID")).toInt() && questionAllowed)
        take = BigQuestion(&dlg, 1003604, 1003606, 0, true, false, false, -100, 0, -101, 1, 0, 2, 0) == 1;
    if (take) {
        ShowKsh(dlg, defKsh.toInt(), code.value(QStringLiteral("KSHNUMBER")).toString());
        // The number now belongs to the booking code, so a later title may replace it without a
        // question. After a refusal the flag stays set and the next differing default asks again.
        dlg.extra.insert(QStringLiteral("KSH_ENTERED"), false);
    }
    RecalcFromNet(dlg);
}

// Starts the chooser from the typed code and the current id. If it is cancelled or yields no id,
// this returns before touching the dialog. ShowTitle has to run first, because
// ApplyBookingDefaults takes the id from BOOK_ID.
void ChooseTitle(TMasterEditDialog &dlg)
{
    QString code = Line(dlg, "jogcim_choi")->text().trimmed(), name;
    int index = 0;
    int book = dlg.extra.value(QStringLiteral("BOOK_ID")).toInt();
    if (!ChooseJogcim(&dlg, code, name, 1, QStringLiteral("0"), 2, nullptr, index, book) || book <= 0)
        return;
    ShowTitle(dlg, book);
    ApplyBookingDefaults(dlg, true);
}

// Puts a "..." button in the third column of the row that holds the field, and adds nothing if the
// field is not in the edit layout. The object name matters: the setup code finds b_ksh by it and
// the focus handler recognises b_jogcim. The dialog is the connection's context, so the handler
// goes when the dialog does.
void AddButtonBeside(TMasterEditDialog &dlg, const char *field, const char *name,
                     const std::function<void()> &click)
{
    QWidget *control = dlg.Field(QString::fromLatin1(field));
    const int at = dlg.editLayout->indexOf(control);
    if (at < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    dlg.editLayout->getItemPosition(at, &row, &column, &rows, &columns);
    auto *button = new QPushButton(QStringLiteral("..."), dlg.pnl_edit);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(28);
    button->setEnabled(dlg.mode != 2);
    dlg.editLayout->addWidget(button, row, 2);
    QObject::connect(button, &QPushButton::clicked, &dlg, click);
}

// Two decimals match Round2, so the box can show a computed amount unchanged. Negative amounts are
// allowed.
TRegisterField Money(const char *name, const char *listField, const char *param, int labelId,
                     const char *label)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(listField), QString::fromLatin1(param),
                     labelId, QString::fromUtf8(label)};
    f.kind = TFieldKind::Float;
    f.decimals = 2;
    f.minimum = -999999999;
    f.maximum = 999999999;
    return f;
}

} // namespace

// The VAT is the difference of the two rounded amounts, not rounded from the rate, so net plus VAT
// gives the gross to the cent. Net 99.99 at 27 percent: 126.9873 becomes gross 126.99, and the VAT
// is 27.00.
TInvItemAmounts InvItemFromNet(double net, double ratePercent)
{
    TInvItemAmounts a;
    a.net = Round2(net);
    a.gross = ratePercent == 0 ? a.net : Round2(a.net * (ratePercent / 100 + 1));
    a.vat = Round2(a.gross - a.net);
    return a;
}

// The gross is kept and the net gives way. Gross 100 at 27 percent: 78.7402 becomes net 78.74, and
// the VAT is 21.26.
TInvItemAmounts InvItemFromGross(double gross, double ratePercent)
{
    TInvItemAmounts a;
    a.gross = Round2(gross);
    a.net = ratePercent == 0 ? a.gross : Round2(a.gross / (ratePercent / 100 + 1));
    a.vat = Round2(a.gross - a.net);
    return a;
}

// Expects a description that already has its extraParams hook, because the hook set at the end
// calls the earlier one.
void AddInvItemParts(TRegisterDef &d)
{
    d.logTable = QStringLiteral("FA_invitem_maintance");
    // The join to params_name drops items that have no name record in the current language. As the
    // select already has a where clause, the live filter starts with "and". The gross is not a
    // column of the table but price plus tax, with nulls counted as 0.
    SetFaCodeList(
        d,
        QStringLiteral("select i.invitem_maintance_id, i.book_id, i.tax_id, i.price, nvl(i.price, 0) + "
                       "nvl(i.tax_value, 0) brutto, i.tax_value, i.ksh_id, i.unit_id, i.contractable, "
                       "get_ksh_description(i.ksh_id, :langid) kshnumber, n.description, n.memo, i.deleted "
                       "from fa_invitem_maintance i, params_name n where n.table_id = "
                       "get_table_id('FA_INVITEM_MAINTANCE') and n.record_id = i.invitem_maintance_id and "
                       "n.lang_id = :langid"),
        QStringLiteral("and i.deleted is null"), QStringLiteral("order by i.invitem_maintance_id"));
    d.columns = {{QStringLiteral("DESCRIPTION"), 2001704, QStringLiteral("Név"), true},
                 {QStringLiteral("PRICE"), 2001705, QStringLiteral("Nettó"), false, false, true, 0, false,
                  QStringLiteral(",0.00;-,0.00")},
                 {QStringLiteral("BRUTTO"), 2001706, QStringLiteral("Bruttó"), false, false, true, 0, false,
                  QStringLiteral(",0.00;-,0.00")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("fa_invitem_maintance_insupd"), {2001701, 2001703, 2001702},
                {QStringLiteral("Új számlázható tétel"), QStringLiteral("Számlázható tétel módosítása"),
                 QStringLiteral("Tétel adatai")},
                QString());
    TRegisterField name{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"), QString(), 2001567,
                        QStringLiteral("Név")};
    name.maxLength = 50;
    name.requiredTextId = 2001574;
    name.requiredText = QStringLiteral("A név megadása kötelező!");
    name.firstFocus = true;
    TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pMEMO"), 9604002,
                        QStringLiteral("Megjegyzés")};
    memo.kind = TFieldKind::Memo;
    memo.maxLength = 2000;
    // The title and its name are not bound to a list column: ShowTitle fills them from BOOK_ID,
    // and the id itself is sent by the extraParams hook.
    TRegisterField title{QStringLiteral("jogcim_choi"), QString(), QString(), 2001707,
                         QStringLiteral("Jogcím")};
    TRegisterField titleName{QStringLiteral("jogcim_szoveg"), QString(), QString(), 9604004,
                             QStringLiteral("Jogcím megnevezése")};
    titleName.maxLength = 60;
    TRegisterField vatCode{QStringLiteral("lc_vat_code"), QStringLiteral("TAX_ID"), QStringLiteral("pTAX_ID"),
                           1000300, QStringLiteral("ÁFA &kód:")};
    vatCode.kind = TFieldKind::Lookup;
    vatCode.lookupSql =
        QStringLiteral("select tax_id, code from taxcode where deleted is null order by tax_id");
    TRegisterField ksh{QStringLiteral("ce_ksh"), QStringLiteral("KSHNUMBER"), QString(), 2002020,
                       QStringLiteral("KSH")};
    TRegisterField unit{QStringLiteral("dbc_unit"), QStringLiteral("UNIT_ID"), QStringLiteral("pUNIT_ID"),
                        1002314, QStringLiteral("Me. egység")};
    unit.kind = TFieldKind::Lookup;
    // A unit without a name in the current language is listed by its code.
    unit.lookupSql =
        QStringLiteral("select unit_id, nvl(paramsname('ART_UNIT', :langid, unit_id), code) from art_unit "
                       "order by unit_id");
    TRegisterField contractable{QStringLiteral("chk_contractable"), QStringLiteral("CONTRACTABLE"),
                                QStringLiteral("pCONTRACTABLE"), 2001713,
                                QStringLiteral("Szerződésbe foglalható")};
    contractable.kind = TFieldKind::Check;
    d.fields = {name,
                memo,
                title,
                titleName,
                Money("ce_netto", "PRICE", "pPRICE", 2001710, "Nettó ár"),
                vatCode,
                Money("ce_vat", "TAX_VALUE", "pTAX_VALUE", 2001711, "ÁFA"),
                Money("ce_brutto", "BRUTTO", "", 2001712, "Bruttó ár"),
                ksh,
                unit,
                contractable};
    d.insertProc = QStringLiteral("FA_INSERT_invitem_maintance");
    d.updateProc = QStringLiteral("FA_UPDATE_invitem_maintance");
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        Line(dlg, "jogcim_szoveg")->setReadOnly(true);
        Line(dlg, "ce_ksh")->setReadOnly(true);
        Amount(dlg, "ce_vat")->setReadOnly(true);
        Amount(dlg, "ce_vat")->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Saving refuses an item without its booking title or VAT code: both show as required.
        MarkRequiredControl(dlg.Field(QStringLiteral("jogcim_choi")));
        MarkRequiredControl(dlg.Field(QStringLiteral("lc_vat_code")));
        dlg.SetFieldVisible(QStringLiteral("ce_ksh"), SysFlag("use_KSH"));
        // Turns a null into 0, the value that stands for no number from here on. KSH_ENTERED
        // starts false, so a number loaded with the record may be replaced by a title's default
        // without a question.
        dlg.extra.insert(QStringLiteral("KSH_ID"), dlg.extra.value(QStringLiteral("KSH_ID")).toInt());
        dlg.extra.insert(QStringLiteral("KSH_ENTERED"), false);
        const int book = dlg.extra.value(QStringLiteral("BOOK_ID")).toInt();
        dlg.extra.insert(QStringLiteral("BOOK_ID"), 0);
        if (book > 0)
            ShowTitle(dlg, book);
        AddButtonBeside(dlg, "jogcim_choi", "b_jogcim", [&dlg] { ChooseTitle(dlg); });
        AddButtonBeside(dlg, "ce_ksh", "b_ksh", [&dlg] {
            int kind = 0;
            QString kindName, number, description;
            const int id = ChooseKshNumber(dlg.extra.value(QStringLiteral("KSH_ID")).toInt(), false, false,
                                           false, kind, kindName, number, description);
            if (id > 0) {
                ShowKsh(dlg, id, QStringList{kindName, number, description}.join(QStringLiteral(", ")));
                dlg.extra.insert(QStringLiteral("KSH_ENTERED"), true);
            }
        });
        // The button has to exist by now, so this comes after AddButtonBeside; hiding the field
        // does not reach a button added separately.
        if (QWidget *b = dlg.findChild<QWidget *>(QStringLiteral("b_ksh")))
            b->setVisible(SysFlag("use_KSH"));
        // Leaving the title without one chosen (not towards Cancel) opens the chooser; still
        // none, the title is asked for.
        QObject::connect(qApp, &QApplication::focusChanged, &dlg, [&dlg](QWidget *old, QWidget *now) {
            QLineEdit *title = Line(dlg, "jogcim_choi");
            // The title's own button is part of it.
            if (old != title || !now || now->window() != &dlg || now == dlg.btn_Cancel ||
                now->objectName() == QLatin1String("b_jogcim") ||
                dlg.extra.value(QStringLiteral("BOOK_ID")).toInt() > 0 ||
                dlg.extra.value(QStringLiteral("ASKING")).toBool())
                return;
            // The chooser and the message box move the focus themselves and would re-enter this
            // handler; ASKING holds it off until both are closed and the focus is back on the
            // title.
            dlg.extra.insert(QStringLiteral("ASKING"), true);
            ChooseTitle(dlg);
            if (dlg.extra.value(QStringLiteral("BOOK_ID")).toInt() <= 0) {
                AppMessageDlg(GetLangText(1004000, QStringLiteral("Jogcímet kötelező megadni!")), mtWarning, mbOK);
                title->setFocus();
            }
            dlg.extra.insert(QStringLiteral("ASKING"), false);
        });
        // Typing a code drops the title it stood for.
        QObject::connect(Line(dlg, "jogcim_choi"), &QLineEdit::textEdited, &dlg, [&dlg] {
            dlg.extra.insert(QStringLiteral("BOOK_ID"), 0);
            Line(dlg, "jogcim_szoveg")->clear();
        });
        QObject::connect(Amount(dlg, "ce_netto"), &QDoubleSpinBox::editingFinished, &dlg,
                         [&dlg] { RecalcFromNet(dlg); });
        // Typing a gross is the one path that recomputes the net; a later change of VAT code
        // starts from that net.
        QObject::connect(Amount(dlg, "ce_brutto"), &QDoubleSpinBox::editingFinished, &dlg, [&dlg] {
            ShowAmounts(dlg, InvItemFromGross(Amount(dlg, "ce_brutto")->value(), VatRate(dlg)));
        });
        auto *vat = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("lc_vat_code")));
        QObject::connect(vat, &QComboBox::activated, &dlg, [&dlg] { RecalcFromNet(dlg); });
    };
    // The title is tested first, so its message is the one shown when both are missing.
    d.hooks.validate = [](TMasterEditDialog &dlg) {
        if (dlg.extra.value(QStringLiteral("BOOK_ID")).toInt() <= 0)
            return dlg.Refuse(1004388, QStringLiteral("Jogcím kötelező!"), QStringLiteral("jogcim_choi"));
        if (dlg.Value(QStringLiteral("lc_vat_code")).toInt() <= 0)
            return dlg.Refuse(1004452, QStringLiteral("ÁFA kód megadása kötelező!"),
                              QStringLiteral("lc_vat_code"));
        return true;
    };
    // Copied before the hook is replaced; the earlier hook adds the name parameter, which would be
    // lost without this call.
    const auto baseParams = d.hooks.extraParams;
    d.hooks.extraParams = [baseParams](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        baseParams(dlg, params);
        const int ksh = dlg.extra.value(QStringLiteral("KSH_ID")).toInt();
        // A KSH_ID of 0 is sent as null, so no number is stored as empty and not as an id.
        params << qMakePair(QStringLiteral("pBOOK_ID"), dlg.extra.value(QStringLiteral("BOOK_ID")))
               << qMakePair(QStringLiteral("pKSH_ID"), ksh > 0 ? QVariant(ksh) : QVariant());
    };
}

} // namespace qiro::fleet
