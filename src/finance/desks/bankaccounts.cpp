#include "finance/desks/bankaccounts.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "documents/prefixes/prefixchooser.h"
#include "finance/core/bankaccountnumbers.h"
#include "masterdata/registers/countrycode.h"
#include "finance/desks/financeregister.h"
#include "framework/sessionvalues.h"
#include "framework/ui/smallhelpers.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace qiro::masterdata;

namespace {

// The prefix group of bank accounts. baCheckPrefix refuses prefixes of other groups, creates new
// ones in this group and opens the chooser on it, so all three uses must share the value.
constexpr int BankPrefixGroup = 18;

// Takes a narrow literal and converts it as UTF-8, because the Hungarian texts contain accented
// letters.
QString baText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The locality picks one of three behaviours below: Czech style with a bank code list, "RO" with
// plain parts and no IBAN computation, and anything else handled as Hungarian.
QString baLocality()
{
    return Tdata_mod::Instance()->LocalityVersion();
}

// The object name is how the other helpers find the editor again, and maxLength is also what
// baAdvance takes as "full".
QLineEdit *baEdit(QWidget *parent, const QString &name, int maxLength, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMaximumWidth(width);
    return e;
}

// A full part moves the focus on when a key is typed at its end.
void baAdvance(QLineEdit *from, QWidget *to)
{
    // textEdited comes only from the user's typing, so filling the parts with setText does not
    // move the focus. The cursor test keeps the focus in place while a character in the middle of
    // a full part is corrected.
    QObject::connect(from, &QLineEdit::textEdited, to, [from, to] {
        if (from->text().size() >= from->maxLength() && from->cursorPosition() == from->text().size())
            to->setFocus();
    });
}

QStringList baAccountParts(const TMasterEditDialog &dialog)
{
    QStringList parts;
    for (int i = 1; i <= 6; ++i)
        if (auto *e = dialog.findChild<QLineEdit *>(QStringLiteral("e_acc_%1").arg(i)))
            parts << e->text();
    if (auto *code = dialog.findChild<QComboBox *>(QStringLiteral("dbl_bank_code")); code && parts.size() >= 2)
        parts[1] = code->currentData().toString();
    return parts;
}

// Both the duplicate check in baValidate and the saved parameter use this string, so the number
// that is checked is the number that is stored.
QString baAccountNumber(const TMasterEditDialog &dialog)
{
    return JoinAccountNumber(baLocality(), baAccountParts(dialog));
}

// The controls are used without a null check, so this may run only after baBuildIban has made
// them. The parts hold at most 2 + 2 + 6 * 4 = 28 characters.
QString baIban(const TMasterEditDialog &dialog)
{
    TIbanParts iban;
    iban.country = dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_country"))->text();
    iban.check = dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_check"))->text();
    for (int i = 1; i <= 6; ++i)
        iban.groups << dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_%1").arg(i))->text();
    return JoinIban(iban);
}

// Pass withCountry as false for a computed IBAN, so that the country the computation started from
// stays as the user entered it.
void baSetIban(TMasterEditDialog &dialog, const TIbanParts &iban, bool withCountry)
{
    if (withCountry)
        dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_country"))->setText(iban.country);
    dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_check"))->setText(iban.check);
    // value() gives an empty string past the end of the list, so a shorter IBAN also empties the
    // groups it does not reach: with five groups, e_iban_6 is cleared and keeps nothing of the
    // previous number.
    for (int i = 1; i <= 6; ++i)
        dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_%1").arg(i))->setText(iban.groups.value(i - 1));
}

// The IBAN of the number as the server computes it; a refusal goes to the error display.
void baComputeIban(TMasterEditDialog &dialog, const QString &bankNumber)
{
    // The country comes from the visible text and not from IBAN_COUNTRY_ID, which is 0 after
    // typing.
    const QString country = dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_country"))->text().trimmed();
    // This runs inside Qt signal handlers, and an exception must not travel through Qt's event
    // loop, so it ends here.
    try {
        const QString result = RunRegisterProc(QStringLiteral("iban_konverter"),
                                               {{QStringLiteral("bank_number"), bankNumber},
                                                {QStringLiteral("plocality"), country}},
                                               {QStringLiteral("result")})
                                   .value(QStringLiteral("result"))
                                   .toString();
        // An empty answer leaves the IBAN already in the fields untouched.
        if (!result.isEmpty())
            baSetIban(dialog, SplitIban(result), false);
    } catch (const std::exception &e) {
        ShowRegisterError(&dialog, e);
    }
}

// Joins the three account parts without separators and has the IBAN computed from them. With all
// three empty nothing is asked of the server, so an IBAN typed without an account number survives.
void baHungarianIban(TMasterEditDialog &dialog)
{
    QString number;
    for (int i = 1; i <= 3; ++i)
        number += dialog.findChild<QLineEdit *>(QStringLiteral("e_acc_%1").arg(i))->text().trimmed();
    if (!number.isEmpty())
        baComputeIban(dialog, number);
}

// The Czech bank code: the third part only for the bank the system names; the IBAN from the
// code and the account.
void baBankCodeChanged(TMasterEditDialog &dialog, bool computeIban)
{
    auto *code = dialog.findChild<QComboBox *>(QStringLiteral("dbl_bank_code"));
    auto *third = dialog.findChild<QLineEdit *>(QStringLiteral("e_acc_3"));
    const QString value = code->currentData().toString();
    // The empty choice is ruled out first; otherwise it would count as the special bank whenever
    // the system parameter is empty as well.
    const bool special =
        !value.isEmpty() && value == Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("cz_spec_bank"));
    // The third part follows the combo's own state too, so a locked bank code never leaves it open
    // for editing.
    third->setEnabled(special && code->isEnabled());
    if (!special)
        third->clear();
    // While the dialog is being built computeIban is false: the stored IBAN must not be
    // recomputed, and the IBAN editors used below do not exist yet, since baBuildIban runs after
    // baBuildAccountNumber.
    if (!computeIban || value.isEmpty())
        return;
    // The bank code is shown in the first group at once. If the server then returns an IBAN,
    // baSetIban overwrites all six groups, this one included.
    dialog.findChild<QLineEdit *>(QStringLiteral("e_iban_1"))->setText(value);
    baComputeIban(dialog, CzechIbanBankNumber(value, dialog.findChild<QLineEdit *>(QStringLiteral("e_acc_1"))->text()));
}

void baBuildAccountNumber(TMasterEditDialog &dialog, const QString &stored)
{
    const QString locality = baLocality();
    QHBoxLayout *row = ReplaceRegisterField(dialog, QStringLiteral("e_full_number"), "pnl_account_number");
    const QStringList parts = SplitAccountNumber(locality, stored);
    const QList<int> lengths = AccountNumberPartLengths(locality);
    // Holds plain widgets because the bank code combo must be able to receive the focus from the
    // part before it. When the parts are linked, the cast to QLineEdit skips the combo as a
    // starting point.
    QList<QWidget *> chain;
    for (int i = 0; i < lengths.size(); ++i) {
        if (IsCzechStyleLocality(locality) && i == 1) {
            auto *code = new QComboBox(dialog.pnl_edit);
            code->setObjectName(QStringLiteral("dbl_bank_code"));
            // The empty entry must stay first: it stands for "no bank code", and the selection
            // below falls back to index 0.
            code->addItem(QString(), QString());
            // The entries are sorted by description. The user sees code and description together,
            // while the item data hold the bare code that goes into the account number.
            for (const QVariantMap &r : RegisterQueryRows(
                     QStringLiteral("select t.bank_code, paramsname('BANKCODE', :langid, t.bank_id) description "
                                    "from bankcode t where t.deleted is null order by 2"),
                     {{QStringLiteral("langid"), dialog.langId}}))
                code->addItem(r.value(QStringLiteral("BANK_CODE")).toString() + QStringLiteral(" - ") +
                                  r.value(QStringLiteral("DESCRIPTION")).toString(),
                              r.value(QStringLiteral("BANK_CODE")));
            // findData gives -1 for a code that is not in the list, and max turns that into 0, the
            // empty entry.
            code->setCurrentIndex(std::max(0, code->findData(parts.value(1))));
            row->addWidget(new QLabel(QStringLiteral("/"), dialog.pnl_edit));
            row->addWidget(code, 1);
            row->addWidget(new QLabel(QStringLiteral("-"), dialog.pnl_edit));
            chain << code;
            continue;
        }
        // The width is 16 pixels a character up to 19 characters, so a part of 8 gets 128. From 20
        // characters on it is fixed at 220, where the formula would give 320 or more.
        QLineEdit *e = baEdit(dialog.pnl_edit, QStringLiteral("e_acc_%1").arg(i + 1), lengths.at(i),
                              lengths.at(i) >= 20 ? 220 : lengths.at(i) * 16);
        e->setText(parts.value(i));
        // Czech style is left out because its separators are added around the bank code combo
        // above.
        if (!IsCzechStyleLocality(locality) && i > 0)
            row->addWidget(new QLabel(locality == QLatin1String("RO") ? QStringLiteral(" ") : QStringLiteral("-"),
                                      dialog.pnl_edit));
        row->addWidget(e);
        chain << e;
    }
    row->addStretch();
    // The last part (the Romanian sixth, the Hungarian and Czech third) moves on to nothing.
    for (int i = 0; i + 1 < chain.size(); ++i)
        if (auto *e = qobject_cast<QLineEdit *>(chain.at(i)))
            baAdvance(e, chain.at(i + 1));
    if (IsCzechStyleLocality(locality)) {
        auto *code = dialog.findChild<QComboBox *>(QStringLiteral("dbl_bank_code"));
        // Sets the third part's state for the stored bank code. It has to come after the loop,
        // which creates e_acc_3, and passes false so that opening the dialog computes nothing.
        baBankCodeChanged(dialog, false);
        // activated is sent only when the user picks an entry, so setting the index in code does
        // not ask the server for an IBAN.
        QObject::connect(code, &QComboBox::activated, &dialog, [&dialog] { baBankCodeChanged(dialog, true); });
    } else if (locality != QLatin1String("RO")) {
        // The Hungarian IBAN is computed on leaving the last part, when the earlier ones are
        // normally filled; leaving the first or second part computes nothing.
        QObject::connect(dialog.findChild<QLineEdit *>(QStringLiteral("e_acc_3")), &QLineEdit::editingFinished,
                         &dialog, [&dialog] { baHungarianIban(dialog); });
    }
}

void baBuildIban(TMasterEditDialog &dialog, const QString &stored)
{
    QHBoxLayout *row = ReplaceRegisterField(dialog, QStringLiteral("e_iban"), "pnl_iban");
    auto *country = baEdit(dialog.pnl_edit, QStringLiteral("e_iban_country"), 2, 40);
    auto *check = baEdit(dialog.pnl_edit, QStringLiteral("e_iban_check"), 2, 40);
    auto *chooseCountry = new QToolButton(dialog.pnl_edit);
    chooseCountry->setObjectName(QStringLiteral("b_iban_country"));
    chooseCountry->setText(QStringLiteral("..."));
    row->addWidget(country);
    row->addWidget(chooseCountry);
    row->addWidget(check);
    QList<QLineEdit *> groups;
    for (int i = 1; i <= 6; ++i) {
        groups << baEdit(dialog.pnl_edit, QStringLiteral("e_iban_%1").arg(i), 4, 64);
        row->addWidget(groups.last());
    }
    row->addStretch();
    // The country is not linked to the check digits, so the focus stays in it after its second
    // letter and moves on only when the user leaves.
    baAdvance(check, groups.first());
    for (int i = 0; i + 1 < groups.size(); ++i)
        baAdvance(groups.at(i), groups.at(i + 1));
    // The field holds a code and the chosen country's id; typing leaves no country chosen.
    // It is as required as the customers' country.
    // (The dialog is not shown yet, so the setting is read here rather than by the helper
    // that leaves hidden controls alone.)
    if (TZCustomRequiredField *mark = MarkRequiredControl(country)) {
        // Level 3 makes the country required and level 2 recommended; any other value sets neither
        // mark.
        const int level =
            qiro::CurrentSessionValues()->SysParamInt(QStringLiteral("cus_required_field_cus_country_code"));
        mark->SetRequired(level == 3);
        mark->SetRecommended(level == 2);
        mark->UpdateMark();
    }
    // The text and the id must be set together. setText does not send textEdited, so the handler
    // connected below would not keep the id in step with it.
    country->setText(Tdata_mod::Instance()->DefaultCountryData().country_code_iso_code);
    dialog.extra.insert(QStringLiteral("IBAN_COUNTRY_ID"), Tdata_mod::Instance()->DefaultCountryData().country_code_id);
    // Writing the upper-case text back does not call this handler again, because setText sends
    // textChanged but not textEdited. Any typing sets the id to 0, even if the same letters are
    // typed again.
    QObject::connect(country, &QLineEdit::textEdited, country, [&dialog, country](const QString &t) {
        country->setText(t.toUpper());
        dialog.extra.insert(QStringLiteral("IBAN_COUNTRY_ID"), 0);
    });
    QObject::connect(chooseCountry, &QToolButton::clicked, &dialog, [&dialog, country] {
        const int current = dialog.extra.value(QStringLiteral("IBAN_COUNTRY_ID")).toInt();
        QString description, iso = country->text();
        const int chosen = ChooseCountryCode(current, description, false, false, iso);
        // Without a choice, or with the same country chosen again, the text and the IBAN stay as
        // they are.
        if (chosen <= 0 || chosen == current)
            return;
        // Filling the text from code sends neither textEdited nor editingFinished. The chosen id
        // is therefore not reset to 0, but the IBAN has to be recomputed explicitly below.
        country->setText(iso);
        dialog.extra.insert(QStringLiteral("IBAN_COUNTRY_ID"), chosen);
        if (!IsCzechStyleLocality(baLocality()) && baLocality() != QLatin1String("RO"))
            baHungarianIban(dialog);
    });
    // A stored IBAN gives only the country's letters, so no country id is known and the default
    // country's id must not remain beside them.
    if (!stored.trimmed().isEmpty()) {
        baSetIban(dialog, SplitIban(stored), true);
        dialog.extra.insert(QStringLiteral("IBAN_COUNTRY_ID"), 0);
    }
    // Leaving the country computes the IBAN again from the Hungarian parts; the other
    // localisations have none there.
    if (!IsCzechStyleLocality(baLocality()) && baLocality() != QLatin1String("RO"))
        QObject::connect(country, &QLineEdit::editingFinished, &dialog, [&dialog] { baHungarianIban(dialog); });
}

// A folder chooser beside a field, starting from its text.
void baFolderButton(TMasterEditDialog &dialog, const QString &field)
{
    // The button goes into the grid cell right of the field, so that column has to be free in the
    // field's row.
    auto *edit = qobject_cast<QLineEdit *>(dialog.Field(field));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(edit), &row, &column, &rowSpan, &columnSpan);
    auto *button = new QToolButton(dialog.pnl_edit);
    button->setObjectName(field + QStringLiteral("_btn"));
    button->setText(QStringLiteral("..."));
    dialog.editLayout->addWidget(button, row, column + 1);
    // The connection belongs to the editor and ends with it. When the dialog returns false the
    // text is left as it was.
    QObject::connect(button, &QToolButton::clicked, edit, [edit] {
        QString folder = edit->text();
        if (SelectFolderDialog(folder))
            edit->setText(folder);
    });
}

// The prefix check of the bank account group: a typed value of another group is refused, a
// new one is made on Yes (else the field is emptied and the chooser opens), a prefix
// another account uses is refused. False when the field was refused and emptied.
bool baCheckPrefix(TMasterEditDialog &dialog)
{
    auto *edit = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_prefix")));
    // A non-zero PREFIX_ID means the text has already been matched to a prefix. The lookup and the
    // chooser are then skipped, and only the check for use by another account is left.
    int id = dialog.extra.value(QStringLiteral("PREFIX_ID")).toInt();
    const QString value = edit->text().trimmed();
    if (id == 0 && !value.isEmpty()) {
        // The search covers every prefix group on purpose: a value taken by another group must be
        // found and refused, not offered as a new prefix.
        const QVariantMap found =
            RegisterQueryRow(QStringLiteral("select prefix_id, prefix_group_id from prefix where prefix_value = :pprefix"),
                             {{QStringLiteral("pprefix"), value}});
        if (!found.isEmpty() && found.value(QStringLiteral("PREFIX_GROUP_ID")).toInt() != BankPrefixGroup) {
            AppMessageDlg(baText(1012860, "A prefix nem bankszámla prefix!"), mtWarning, mbOK);
            edit->clear();
            return false;
        }
        if (!found.isEmpty()) {
            id = found.value(QStringLiteral("PREFIX_ID")).toInt();
        } else if (AppMessageDlg(baText(1012861, "A(z) %s prefix nem létezik. Létrehozza?")
                                     .replace(QLatin1String("%s"), value),
                                 mtConfirmation, mbYes | mbNo) == mrYes) {
            // The new prefix takes its description from the account name as typed so far. If no id
            // comes back, toInt gives 0 and the chooser below opens.
            id = RunRegisterProc(QStringLiteral("insert_prefix"),
                                 {{QStringLiteral("pgroup"), BankPrefixGroup},
                                  {QStringLiteral("pser_length"), 5},
                                  {QStringLiteral("plang"), dialog.langId},
                                  {QStringLiteral("pdescription"), dialog.Text(QStringLiteral("e_description"))},
                                  {QStringLiteral("pprefix"), value}},
                                 {QStringLiteral("pid")})
                     .value(QStringLiteral("pid"))
                     .toInt();
        } else {
            edit->clear();
        }
    }
    // Reached with an empty field, after No to creating the prefix, or when creating it gave no
    // id.
    if (id == 0) {
        int chosen = 0;
        const QString picked = ChoosePrefixForSite(BankPrefixGroup, 0, chosen, false, false, nullptr);
        if (chosen > 0) {
            // Signals are blocked so that the textChanged handler does not treat the chosen prefix
            // as typed text; its id is stored just below.
            const QSignalBlocker block(edit);
            edit->setText(picked);
            id = chosen;
        }
    }
    dialog.extra.insert(QStringLiteral("PREFIX_ID"), id);
    // Without an id, which is the case when the chooser is left without a choice, the result
    // depends on the text alone: an empty field counts as refused.
    if (id == 0)
        return !edit->text().trimmed().isEmpty();
    // The account is looked up by the prefix text, and the query does not filter on deleted, so a
    // deleted account that still carries the prefix counts as its user.
    const QVariantMap user = RegisterQueryRow(
        QStringLiteral("select bank_id, paramsname('bank_rogz', def_language, bank_id) bank_nev from bank_rogz "
                       "where bank_prefix = :pprefix"),
        {{QStringLiteral("pprefix"), edit->text().trimmed()}});
    // The account being edited may keep its own prefix: with record 7 open, a row with BANK_ID 7
    // passes and one with 9 is refused.
    if (!user.isEmpty() && user.value(QStringLiteral("BANK_ID")).toInt() != dialog.recordId) {
        AppMessageDlg(baText(1012862, "A prefixet a(z) %s bankszámla használja!")
                          .replace(QLatin1String("%s"), user.value(QStringLiteral("BANK_NEV")).toString()),
                      mtWarning, mbOK);
        // With the signals blocked the textChanged handler does not run, so the id is set to 0 by
        // hand.
        const QSignalBlocker block(edit);
        edit->clear();
        dialog.extra.insert(QStringLiteral("PREFIX_ID"), 0);
        return false;
    }
    return true;
}

// Finishes the generated dialog once its fields hold the record's values. The order matters: the
// account number comes before the IBAN, both panels must exist before they can be locked, and the
// prefix handler is connected after loading so that the loaded PREFIX_ID is not reset.
void baSetupDialog(TMasterEditDialog &dialog)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    baBuildAccountNumber(dialog, dialog.extra.value(QStringLiteral("BANK_TELJES_SZAM")).toString());
    baBuildIban(dialog, dialog.extra.value(QStringLiteral("IBAN_NUMBER")).toString());
    // The number and the IBAN of an account with statements stay.
    if (dialog.mode == 1 &&
        RegisterQueryRow(QStringLiteral("select count(*) db from bank_document where bank_account_id = :pid"),
                         {{QStringLiteral("pid"), dialog.recordId}})
                .value(QStringLiteral("DB"))
                .toInt() > 0)
        for (const char *name : {"pnl_account_number", "pnl_iban"})
            dialog.findChild<QWidget *>(QLatin1String(name))->setEnabled(false);
    // Remembers the tick before the user can change it; baValidate uses it to refuse taking the
    // default away from this account.
    dialog.extra.insert(QStringLiteral("WAS_DEFAULT"), dialog.Value(QStringLiteral("chk_default")).isValid());
    auto *prefix = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_prefix")));
    // textChanged is used rather than textEdited so that clear() also drops the id. Whatever
    // changes the text makes baCheckPrefix match it again.
    QObject::connect(prefix, &QLineEdit::textChanged, &dialog,
                     [&dialog] { dialog.extra.insert(QStringLiteral("PREFIX_ID"), 0); });
    auto *choose = new QToolButton(dialog.pnl_edit);
    choose->setObjectName(QStringLiteral("b_prefix"));
    choose->setText(QStringLiteral("..."));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(prefix), &row, &column, &rowSpan, &columnSpan);
    dialog.editLayout->addWidget(choose, row, column + 1);
    // The result is ignored because a refusal has already been shown and the field emptied; only
    // baValidate acts on it. Database errors are caught because this runs as a signal handler.
    const auto checkPrefix = [&dialog] {
        try {
            baCheckPrefix(dialog);
        } catch (const std::exception &e) {
            ShowRegisterError(&dialog, e);
        }
    };
    QObject::connect(choose, &QToolButton::clicked, &dialog, checkPrefix);
    // Leaving a typed prefix for another field of the dialog checks it at once; going to
    // "Mégsem" (or to another window) does not.
    MarkRequiredControl(prefix);
    MarkRequiredControl(dialog.Field(QStringLiteral("e_description")));
    // Enter also sends editingFinished while the focus stays in the field, which is why next ==
    // prefix is skipped. An empty field is skipped because the check would open the chooser on a
    // user who is only passing through.
    QObject::connect(prefix, &QLineEdit::editingFinished, &dialog, [&dialog, prefix, checkPrefix] {
        QWidget *next = QApplication::focusWidget();
        if (dialog.extra.value(QStringLiteral("PREFIX_ID")).toInt() != 0 || prefix->text().trimmed().isEmpty() ||
            !next || next == prefix || next == dialog.btn_Cancel || !dialog.isAncestorOf(next))
            return;
        checkPrefix();
    });
    for (const char *field : {"e_imp_dir", "e_exp_dir"})
        baFolderButton(dialog, QLatin1String(field));
    AddCurrencyChooserKey(dialog, QStringLiteral("dbl_deviza"));
    // The non-FIFO valuation is a foreign-currency account's, with FIFO rates on.
    const int currency = dialog.Value(QStringLiteral("dbl_deviza")).toInt();
    dialog.SetFieldVisible(QStringLiteral("chk_fifo"), currency > 0 &&
                                                            currency != dm->DefaultCurrencyData().currency_id &&
                                                            dm->GetSysParamFlag(QStringLiteral("fifo_rate")));
}

// The plain field checks come first and the prefix check last, because that one may ask questions,
// open the chooser or create a prefix, which should not happen for a record that is refused
// anyway.
bool baValidate(TMasterEditDialog &dialog)
{
    const QString firstPart = QStringLiteral("e_acc_1");
    // Only a new account is checked, since an existing one would find its own number. The query
    // does not filter on deleted, which is why the message mentions deleted accounts.
    if (dialog.mode == 0 &&
        !RegisterQueryRow(QStringLiteral("select bank_id from bank_rogz where bank_teljes_szam = :pnumber"),
                          {{QStringLiteral("pnumber"), baAccountNumber(dialog)}})
             .isEmpty()) {
        AppMessageDlg(baText(1005884, "Ez a bankszámlaszám már létezik (törölt számlaként is)!"), mtWarning, mbOK);
        dialog.findChild<QLineEdit *>(firstPart)->setFocus();
        return false;
    }
    if (dialog.Text(QStringLiteral("e_description")).trimmed().isEmpty())
        return dialog.Refuse(1000275, QStringLiteral("A megnevezés kötelező!"), QStringLiteral("e_description"));
    if (dialog.Value(QStringLiteral("dbl_deviza")).toInt() <= 0)
        return dialog.Refuse(1000340, QStringLiteral("A devizanem megadása kötelező!"), QStringLiteral("dbl_deviza"));
    if (dialog.Text(QStringLiteral("e_prefix")).trimmed().isEmpty())
        return dialog.Refuse(1000600, QStringLiteral("A prefix megadása kötelező!"), QStringLiteral("e_prefix"));
    // The default can't simply be unticked, as that would leave no default account;
    // MakeDefaultBankAccount moves it by marking another one.
    if (dialog.extra.value(QStringLiteral("WAS_DEFAULT")).toBool() &&
        !dialog.Value(QStringLiteral("chk_default")).isValid())
        return dialog.Refuse(1000877, QStringLiteral("Alapértelmezett bankszámla kötelező!"),
                             QStringLiteral("chk_default"));
    // Catches a prefix that was not checked when the field was left, for example when Enter was
    // pressed with the focus still in it.
    if (dialog.extra.value(QStringLiteral("PREFIX_ID")).toInt() == 0 && !baCheckPrefix(dialog)) {
        dialog.Field(QStringLiteral("e_prefix"))->setFocus();
        return false;
    }
    return true;
}

// Deleting: not while the accounting program keeps the master data, not the default
// account, not an account prefixes name as their default bank.
bool baGuardDelete(TMasterRegisterForm &form)
{
    if (Tdata_mod::Instance()->CheckMasterDataFromAccounting(true))
        return false;
    if (form.CurrentValue(QStringLiteral("ALAP_ERT")).toString() == QLatin1String("y")) {
        AppMessageDlg(baText(9630002, "Az alapértelmezett bankszámla nem törölhető!"), mtWarning, mbOK);
        return false;
    }
    QString prefixes;
    // Collects every prefix so the message can name them all at once. Each gets a leading space,
    // so two of them read as "...bankja: A B".
    for (const QVariantMap &r : RegisterQueryRows(QStringLiteral("select prefix_value from prefix where def_bank_id = :pid"),
                                                  {{QStringLiteral("pid"), form.currentId}}))
        prefixes += u' ' + r.value(QStringLiteral("PREFIX_VALUE")).toString();
    if (!prefixes.isEmpty()) {
        AppMessageDlg(baText(1005627, "A bankszámla a következő prefixek alapértelmezett bankja:") + prefixes,
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

} // namespace

// Makes the selected account the default without opening the edit dialog. The lock is taken as the
// last condition, so an early return never leaves one behind, and both the failing and the
// successful path release it.
void MakeDefaultBankAccount(TMasterRegisterForm &form)
{
    if (!form.HasCurrentRow() || !form.CheckEditRight() || !form.Lock_rec())
        return;
    try {
        // Clearing all accounts and marking one run in a single block with one commit at its end,
        // so other sessions do not see a state without a default. If the second update fails, the
        // commit is not reached.
        form.ExecWork(QStringLiteral("begin update bank_rogz set ALAP_ERT = null; update bank_rogz set ALAP_ERT = 'y' "
                                     "where bank_id = :pid; commit; end;"),
                      {{QStringLiteral("pid"), form.currentId}});
    } catch (const std::exception &e) {
        form.Unlock_rec();
        ShowRegisterError(&form, e);
        return;
    }
    form.changed = true;
    form.Unlock_rec();
    // The update may have taken the mark from another row as well, so the whole list is read again
    // and not just the current row.
    form.RefreshList();
}

// The definition is built on the first call and then shared by every form, so the hooks keep no
// state of their own and work only on the form or dialog they are given.
const TRegisterDef &BankAccountRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("bank_account_frm"), 1000396, QStringLiteral("Bankszámlák"),
                    QStringLiteral("html/bank_account.html"));
        d.SetTable(QStringLiteral("BANK_ROGZ"), QStringLiteral("bank_rogz"), QStringLiteral("bank_id"),
                   QStringLiteral("BANK_ID"));
        // An account without a name in the language is not listed.
        d.listSql = {
            QStringLiteral("select t.bank_id, p.description, p.memo, t.bank_teljes_szam, t.bank_vezeto, t.alap_ert, "
                           "t.deviza, paramsname('CURRENCY', :langid, t.deviza) devizanem, t.dev_tip, "
                           "t.lehet_szamla, case when t.fifo is not null then 'y' end fifo, t.swift_code, "
                           "t.iban_number, t.eb_imp_format_id, t.eb_imp_dir, t.imp_ext, t.eb_exp_format_id, "
                           "t.eb_exp_dir, t.exp_ext, t.bank_prefix, x.prefix_id, t.deleted"),
            QStringLiteral("  from bank_rogz t join params_name p on p.table_id = 'BANK_ROGZ' and p.record_id = "
                           "t.bank_id and p.lang_id = :langid"),
            QStringLiteral("  left join prefix x on x.prefix_value = t.bank_prefix where 1 = 1"),
            QStringLiteral("and t.deleted is null")};
        // The zero-based index in listSql of the "deleted is null" line. Adding or removing an
        // entry before it means changing this number; the "where 1 = 1" keeps the statement valid
        // without that line.
        d.filterLine = 3;
        DescribeFinanceRegisterList(d, QStringLiteral("BANK_TELJES_SZAM"), 1000409, QStringLiteral("Teljes szla.szám"));
        // The inserts at 2, 3 and 4 count from the columns the call above has just set up and run
        // in ascending order, so each column ends up at the position given here.
        d.columns.insert(2, {.field = QStringLiteral("BANK_VEZETO"), .textId = 1000411,
                             .caption = QStringLiteral("Szla. vezető hely")});
        d.columns.insert(3, {.field = QStringLiteral("DEVIZANEM"), .textId = 1000106, .caption = QStringLiteral("Devizanem")});
        d.columns.insert(4, {.field = QStringLiteral("ALAP_ERT"), .textId = 1000168,
                             .caption = QStringLiteral("Alapértelmezett")});
        d.columns.append({.field = QStringLiteral("IBAN_NUMBER"), .textId = 9002667, .caption = QStringLiteral("IBAN szám")});
        d.viewRight = QStringLiteral("bank_account_number_view");
        d.editRight = QStringLiteral("bank_torzs_karb");
        d.SetDialog(QStringLiteral("bank_account_insupd_frm"), {1000397, 1000398, 1000399},
                    {QStringLiteral("Új bankszámla"), QStringLiteral("Bankszámla módosítása"),
                     QStringLiteral("Bankszámla")},
                    QStringLiteral("html/bank_account.html#bank_account_insupd"));
        // Names and parameters are plain ASCII, but labels hold accented Hungarian text and so go
        // through fromUtf8.
        const auto lookup = [](const char *name, const char *listField, const char *param, int id, const char *label,
                               const QString &sql) {
            TRegisterField f{.name = QLatin1String(name),
                             .listField = QLatin1String(listField),
                             .param = QLatin1String(param),
                             .labelId = id,
                             .label = QString::fromUtf8(label),
                             .kind = TFieldKind::Lookup};
            f.lookupSql = sql;
            return f;
        };
        const auto edit = [](const char *name, const char *listField, const char *param, int id, const char *label,
                             int maxLength, TFieldKind kind = TFieldKind::Edit) {
            return TRegisterField{.name = QLatin1String(name),
                                  .listField = QLatin1String(listField),
                                  .param = QLatin1String(param),
                                  .labelId = id,
                                  .label = QString::fromUtf8(label),
                                  .kind = kind,
                                  .maxLength = maxLength};
        };
        // The placeholder is the direction: arg(1) gives the list for the statement format and
        // arg(2) the one for the transfer format. Formats without a direction appear in both.
        const QString formats = QStringLiteral(
            "select f.format_id, paramsname('ebank_format', :langid, f.format_id) description from ebank_format f "
            "where f.inout is null or f.inout = %1 order by 2");
        TRegisterField name = edit("e_description", "DESCRIPTION", "pdescription", 1000155, "M&egnevezés", 40);
        // Required, but checked in the dialog's own order (after a new account's number).
        name.firstFocus = true;
        // baCheckPrefix compares the value exactly, so the upper-case setting matters for which
        // stored prefix is found.
        TRegisterField prefix = edit("e_prefix", "BANK_PREFIX", "pbank_prefix", 1005134, "Prefix", 10);
        prefix.upperCase = true;
        // The hooks look these fields up by name, so renaming one means changing the helpers above
        // as well. The fields with an empty parameter name get their values sent by the
        // extraParams hook.
        d.fields = {
            name,
            edit("m_memo", "MEMO", "pmemo", 1000157, "Megjegy&zés", 0, TFieldKind::Memo),
            // Stand-ins of the account number and the IBAN: their places hold the parts.
            edit("e_full_number", "BANK_TELJES_SZAM", "", 1000410, "&Teljes szla. szám", 0),
            edit("e_bank_vezeto", "BANK_VEZETO", "pbank_vezeto", 1000412, "&Szla. vezető hely", 40),
            lookup("dbl_deviza", "DEVIZA", "pdeviza", 1000291, "Deviza",
                   QStringLiteral("select currency_id, iso_code from currency where deleted is null order by iso_code")),
            edit("e_iban", "IBAN_NUMBER", "", 9002667, "IBAN szám", 0),
            edit("e_swift", "SWIFT_CODE", "pswift_code", 1005620, "SWIFT (BIC)", 11),
            prefix,
            edit("chk_default", "ALAP_ERT", "pdefault", 1000169, "&Alapértelmezett", 0, TFieldKind::Check),
            edit("chk_invoice", "LEHET_SZAMLA", "pininvoice", 1011001, "&Utalásos számlán lehetséges", 0,
                 TFieldKind::Check),
            lookup("dbl_imp_format", "EB_IMP_FORMAT_ID", "peb_imp_format_id", 2002040, "Kivonat formátum",
                   formats.arg(1)),
            edit("e_imp_dir", "EB_IMP_DIR", "peb_imp_dir", 2002041, "Kivonat elhejezése", 200),
            edit("e_imp_ext", "IMP_EXT", "pimp_ext", 4000923, "Kivonat kiterjesztés", 10),
            lookup("dbl_exp_format", "EB_EXP_FORMAT_ID", "peb_exp_format_id", 2002042, "Atutalás formátum",
                   formats.arg(2)),
            edit("e_exp_dir", "EB_EXP_DIR", "peb_exp_dir", 2002043, "Atutalás elhelyezés", 200),
            edit("e_exp_ext", "EXP_EXT", "pexp_ext", 4000924, "Atutalás kiterjesztés", 10),
            edit("chk_fifo", "FIFO", "", 1012513,
                 "Nem FIFO szerint számolódik a bank készlete ( pl. hitel számla esetén nem értelmezett a FIFO, "
                 "mert negatív is lehet az egyenleg).",
                 0, TFieldKind::Check),
        };
        d.insertProc = QStringLiteral("INSERT_BANK_ROGZ");
        d.updateProc = QStringLiteral("UPDATE_BANK_ROGZ");
        d.commitParam = false;
        // Names are compared within one language and regardless of case, so "Main" and "MAIN" are
        // duplicates.
        d.duplicateSql =
            QStringLiteral("select record_id from params_name where table_id = 'BANK_ROGZ' and lang_id = :plang and "
                           "upper(description) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplikált megnevezés!");
        // When the accounting program keeps the master data, accounts can be neither added nor
        // deleted here, and the separate button for choosing the default appears. Otherwise the
        // default is set with the tick in the edit dialog.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            const bool fromAccounting = Tdata_mod::Instance()->CheckMasterDataFromAccounting(false);
            form.b_new_rec->setVisible(!fromAccounting);
            form.b_del_rec->setVisible(!fromAccounting);
            TZButton *makeDefault =
                form.AddButton("b_default", 1000168, QStringLiteral("Alapért"), [&form] { MakeDefaultBankAccount(form); });
            makeDefault->setVisible(fromAccounting);
            AddOpeningStockButton(form, QStringLiteral("B"));
        };
        d.hooks.panelUpdated = &UpdateOpeningStockButton;
        // Insert makes a new account only while "Új" is offered.
        d.hooks.keyDown = [](TMasterRegisterForm &form, int key, Qt::KeyboardModifiers) {
            // isHidden asks whether the button itself was hidden, so the answer does not depend on
            // the window being on screen yet, as isVisible would.
            return key == Qt::Key_Insert && form.b_new_rec->isHidden();
        };
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            return action != TRegisterAction::Delete || baGuardDelete(form);
        };
        d.hooks.lockInfo = [](TMasterRegisterForm &form) {
            return GetLangText(1000396, QStringLiteral("Bankszámlák")) + QStringLiteral(" - ") +
                   form.CurrentValue(QStringLiteral("BANK_TELJES_SZAM")).toString();
        };
        // -1 is no currency at all, so baValidate refuses the record until the user has picked
        // one.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            values.insert(QStringLiteral("DEVIZA"), -1);
        };
        d.hooks.setupDialog = &baSetupDialog;
        d.hooks.validate = &baValidate;
        // Sends what the generic fields can't: the number and the IBAN joined from their parts,
        // and the FIFO flag in its own coding.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            params.append({QStringLiteral("pdev_tip"), QStringLiteral("y")});
            params.append({QStringLiteral("pbank_teljes_szam"), baAccountNumber(dialog)});
            params.append({QStringLiteral("piban_number"), baIban(dialog)});
            // The tick means "not by FIFO", so it is sent as "n", and no tick is sent as null. The
            // list query turns any stored value into "y", which shows the box ticked again. A
            // hidden box counts as not ticked, whatever value it holds.
            params.append({QStringLiteral("pfifo"), dialog.Value(QStringLiteral("chk_fifo")).isValid() &&
                                                            !dialog.Field(QStringLiteral("chk_fifo"))->isHidden()
                                                        ? QVariant(QStringLiteral("n"))
                                                        : QVariant()});
        };
        // The own site's data hold its bank account: read again after a change.
        d.hooks.closed = [](TMasterRegisterForm &, bool changed) {
            if (changed)
                Tdata_mod::Instance()->SetOwnSiteData(QVariant());
        };
        return d;
    }();
    return def;
}

Tbank_account_frm::Tbank_account_frm(QWidget *owner) : TMasterRegisterForm(BankAccountRegister(), owner) {}

void RegisterBankAccounts()
{
    // No window is created here; the function handed over makes a new form for the given owner
    // each time it is called.
    RegisterFinanceRegisterWindow(QStringLiteral("Tbank_account_frm"), [](QWidget *owner) { return new Tbank_account_frm(owner); });
}
