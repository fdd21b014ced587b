// The OK command of the posting item editor: the checks of the entered line, its insert
// or update through the turnover procedures, and the mirror of the saved line in the
// posting data module's memory tables, so that the posting window shows it without
// reading the document again.

#include "accounting/posting/kontirtetel.h"

#include "accounting/core/kmtexthelpers.h"
#include "accounting/core/postingrules.h"
#include "accounting/core/postingvalues.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/postingwindowapi.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace {

// A null value is declared as ftString, because a null QVariant has no type of its own to derive
// one from. Other values get their type from ParamDataTypeOf. The whole parameter entry is
// replaced, so name, type, direction and value change together.
void input(TZRpcClientDBStoredProc &sp, const QString &name, const QVariant &value)
{
    sp.ParamByName(name) = {name, value.isNull() ? ftString : qiro::ParamDataTypeOf(value),
                            qiro::ParamType::Input, value};
}

// A date of the value table (an ISO text or the short date) as a date, else null.
QVariant valueDate(const char *name)
{
    // The has flag separates a name that is missing from the value table from one that is there
    // with a blank value. A missing one ends as null in the procedure parameter.
    bool has = false;
    const QString text = GetPostingValueDate(QLatin1String(name), has);
    if (!has)
        return {};
    // Cutting to ten characters drops a time part: "2024-03-05T00:00:00" is read as "2024-03-05".
    // A text that is not ISO in those ten characters goes whole to KMStrToDate.
    QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = KMStrToDate(text);
    // Text that neither form can read gives null, the same as a missing entry. A good date becomes
    // midnight at the start of that day.
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

QVariant valueText(const char *name)
{
    // An entry that is present but empty comes back as an empty text and not as null, so the
    // procedure can tell it from one that was not set.
    bool has = false;
    const QString text = GetPostingValueStr(QLatin1String(name), has);
    return has ? QVariant(text) : QVariant();
}

QVariant valueInt(const char *name)
{
    // A missing entry becomes null instead of 0. Passing v without looking at has would turn an
    // unset id into a real number.
    bool has = false;
    const int v = GetPostingValueInt(QLatin1String(name), has);
    return has ? QVariant(v) : QVariant();
}

QVariant valueFloat(const char *name)
{
    // Works as valueInt does: a rate or amount that was not given goes to the procedure as null,
    // and a given 0 stays 0.
    bool has = false;
    const double v = GetPostingValueFloat(QLatin1String(name), has);
    return has ? QVariant(v) : QVariant();
}

// A column the table does not have is passed over without an error. A misspelled column name
// therefore shows up only as a value that never appears in the row.
void setField(TDataSet *data, const QString &name, const QVariant &value)
{
    if (TField *f = data->FindField(name))
        f->SetValue(value);
}

// The busy flag of the posting data module for the save, cleared also after an error.
struct SavingScope
{
    // The module must not be null, as it is written to at once. The destructor sets busy to false
    // and does not restore an earlier value, so a second scope inside the first would end the busy
    // state early.
    explicit SavingScope(TdmKontirozas *m) : module(m) { module->busy = true; }
    ~SavingScope() { module->busy = false; }
    TdmKontirozas *module;
};

} // namespace

// Runs in three stages: the checks, the insert or update on the server, then the mirror in the
// memory tables. The first check that fails ends the method, so the cheap tests of the fields come
// before the account is loaded again. accept() is the last statement, and each earlier return
// leaves the editor open with its entries.
void TfrmKontirTetel::bbtnMegfeleloClick()
{
    // Shows the warning and then puts the cursor into the field at fault. A disabled or hidden
    // field is left alone, and focus may be null. It returns nothing, which is what lets the
    // checks below write "return refuse(...)" in a void method.
    auto refuse = [](int textId, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
        if (focus && focus->isEnabled() && focus->isVisible())
            focus->setFocus();
    };
    if (e_variable_s->text().trimmed().isEmpty() && account.VARIABLE_SYMBOL.trimmed() == QLatin1String("Y"))
        return refuse(1005893, "A variabilis szimbólum megadása kötelező!", e_variable_s);
    // The pair of currency and currency amount is tested only for accounts whose CURR is "Y". The
    // session's default currency is passed along so that the entered one can be judged against it.
    if (account.CURR.trimmed() == QLatin1String("Y") &&
        !PostingCurrencyPairFits(e_curr->text(), KMGetSysParamStr(QStringLiteral("def_currency")),
                                 meOsszegCurr->Value()))
        return refuse(9001980, "A deviza és a devizaösszeg nem megfelelő!", meOsszegCurr);
    // The text is tested, not the number: a field left blank is refused here, while a typed 0
    // passes this check.
    if (meOsszeg->text().trimmed().isEmpty())
        return refuse(9001711, "Az összeg nem lehet üres!", meOsszeg);
    if (!required_dimensions_filled()) {
        // Looks for the first required dimension whose lookup is blank, to set the focus there. If
        // the loop finds none, the first dimension's lookup is used, and with no dimensions at all
        // the focus stays where it is.
        QWidget *first = dimRecords.empty() ? nullptr : static_cast<QWidget *>(dimRecords.front()->lookup);
        for (const auto &r : dimRecords) {
            if (r->required && r->lookup && r->lookup->currentText().trimmed().isEmpty()) {
                first = r->lookup;
                break;
            }
        }
        return refuse(9001710, "Kötelező dimenzió értéket nem adott meg!", first);
    }
    if (!date_dimensions_valid())
        return;
    if (meFokonyvi_szam->text().trimmed().isEmpty())
        return refuse(9001718, "A főkönyvi szám nem lehet üres!", meFokonyvi_szam);
    // The account is loaded again by the typed number and the posting year, so that the id sent
    // below belongs to the number now in the field. The result replaces account before it is
    // judged, so a refused number also leaves its record there. An FKV_ID of 0 means that nothing
    // was found.
    TFokonyviSzamRec again;
    again.FKV_SZAMLASZAM = meFokonyvi_szam->text().trimmed();
    again.FKV_ERVENYESSEGIEV = PostingYear();
    KMLoadLedgerAccount(again, 2);
    account = again;
    // A number no account of the year has is told as such, not as a collective account.
    if (account.FKV_ID == 0)
        return refuse(9001288, "Nincs ilyen főkönyvi szám!", meFokonyvi_szam);
    // FKV_ID is known to be nonzero here, so what is left to decide is whether the two collective
    // account fields allow posting.
    if (!PostingAccountAccepted(account.FKV_ID != 0, account.FKV_GYUJTOSZAM, account.FKV_GYUJTOREKONT))
        return refuse(9001709,
                      "Főkönyvi számot kell választani! Gyűjtő főkönyvi számra nem lehet kontírozni.",
                      meFokonyvi_szam);

    TdmKontirozas *m = module();
    // The busy flag is held from here to the end of the method, through the early returns in the
    // try block as well. The checks above run without it.
    SavingScope saving(m);
    // The cut is made in the field itself, so the procedure, the memory table and the screen all
    // carry the same text of at most 60 characters.
    eMegjegyzes->setText(eMegjegyzes->text().left(60));
    // "T" is the debit side and "K" the credit side. The same letters come back in KONT_T_K, where
    // the totals and the editor's arguments are built from them.
    const QString side = rbTartozik->isChecked() ? QStringLiteral("T") : QStringLiteral("K");
    const double amount = meOsszeg->Value();
    // The line's date is the one its Dátum dimension shows, as the user may have changed it.
    const QDateTime documentDate =
        dimension_line_date(QDateTime::fromString(EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd.")));
    // A posting date handed over by the opener is kept, so changing an old line does not move it
    // to today. Without one, the line gets today's date at midnight.
    const QDateTime postedOn = postingDate.isValid() ? postingDate : qiro::ClockToday().startOfDay();
    // Kind "N" sends null as the base. The other kinds send the field's number, also when it is 0.
    const QVariant vatBase = docKind == QLatin1String("N") ? QVariant() : QVariant(afa_alap->Value());
    const QString currency = e_curr->text().trimmed();
    TKMDataModule *km = TKMDataModule::Instance();
    // The window may be null, so it is tested before both uses below.
    IPostingWindow *window = m->PostingWindow();
    try {
        if (isNewItem) {
            // Must come before the parameters are filled: valueFloat, valueDate, valueInt and
            // valueText read the table that this call writes. If it fails, nothing has been sent
            // to the server yet.
            if (!copy_dimensions_to_values())
                return;
            // Both insert procedures are filled by the same statements below, so a parameter added
            // here has to exist in the temporary and in the final one.
            TZRpcClientDBStoredProc &sp =
                *m->Procedure(tmpPosting ? QStringLiteral("tmp_fkv_forgalom_new_ins")
                                         : QStringLiteral("fkv_forgalom_new_ins"));
            TDataSet *head = m->HeadQuery(docKind);
            input(sp, QStringLiteral("pKONT_BIZSZAM"), EBIZONYLATSZAM->text());
            input(sp, QStringLiteral("pDIM2_KONT_DATUM"),
                  documentDate.isValid() ? QVariant(documentDate) : QVariant());
            input(sp, QStringLiteral("pFKV_ID"), account.FKV_ID);
            input(sp, QStringLiteral("pDIM1_KONT_FKV_SZAM"), meFokonyvi_szam->text());
            // Kind "S" takes the number from the head row. The other kinds repeat the document
            // number already sent as pKONT_BIZSZAM.
            input(sp, QStringLiteral("PIKTAT"),
                  docKind == QLatin1String("S")
                      ? PostingFieldText(head, QStringLiteral("T_SZLAFEJ_IKTATSZAM"))
                      : EBIZONYLATSZAM->text());
            input(sp, QStringLiteral("pKONT_T_K"), side);
            input(sp, QStringLiteral("pKONT_OSSZEG"), amount);
            input(sp, QStringLiteral("pKONT_MEGJEGYZES"), eMegjegyzes->text());
            input(sp, QStringLiteral("pVARIABLE_SYMBOL"), e_variable_s->text());
            input(sp, QStringLiteral("pcurr_value"), meOsszegCurr->Value());
            if (!currency.isEmpty())
                input(sp, QStringLiteral("piso_code"), currency);
            input(sp, QStringLiteral("pKONT_KONTIRDAT"), postedOn);
            // A document of kind "E" whose head has TYPE "N" is sent with the letter "N". docKind
            // itself stays "E", so the head and item ids below are still filled for "E".
            QString kindLetter = docKind;
            if (docKind == QLatin1String("E") &&
                PostingFieldText(head, QStringLiteral("TYPE")).trimmed() == QLatin1String("N"))
                kindLetter = QStringLiteral("N");
            input(sp, QStringLiteral("pBIZONYLATTIPUS"), kindLetter);
            struct Pair
            {
                const char *kind, *headParam, *itemParam, *headColumn;
            };
            // Ties a kind to its two id parameters and to the head column the first one is read
            // from. A new kind of document needs a row here, or its line is inserted without a
            // link to its document.
            static const Pair pairs[] = {{"B", "pT_BANKFEJ_ID", "pT_BTORZS_ID", "T_BANKFEJ_ID"},
                                         {"E", "pT_EGYEBFEJ_ID", "pT_ETORZS_ID", "T_EGYEBFEJ_ID"},
                                         {"L", "pT_BEFEJ_ID", "pT_BETORZ_ID", "T_BEFEJ_ID"},
                                         {"P", "pT_PTARFEJ_ID", "pT_PTORZS_ID", "T_PTARFEJ_ID"},
                                         {"S", "pT_SZLAFEJ_ID", "pT_SZTORZS_ID", "T_SZLAFEJ_ID"},
                                         {"V", "pT_SEGYEBFEJ_ID", "pT_SETORZS_ID", "K_VEGYES_FEJID"}};
            // All twelve id parameters are set on each insert. For kind "B", pT_BANKFEJ_ID and
            // pT_BTORZS_ID get values and the other ten get null. Kind "N" matches no row, so all
            // twelve are null.
            for (const Pair &p : pairs) {
                const bool mine = docKind == QLatin1String(p.kind);
                QVariant headId, itemId;
                // Kind "V" takes both ids from the current rows of the module's two queries for
                // it. The other kinds read the head id from the head query and use savedItemId for
                // the item.
                if (mine && docKind == QLatin1String("V")) {
                    headId = PostingFieldText(m->qk_egyeb_fej(), QStringLiteral("K_VEGYES_FEJID"));
                    itemId = PostingFieldText(m->qk_egyeb_torzs(), QStringLiteral("K_VEGYES_TORZSID"));
                } else if (mine) {
                    headId = PostingFieldText(head, QLatin1String(p.headColumn));
                    itemId = savedItemId;
                }
                input(sp, QLatin1String(p.headParam), headId);
                input(sp, QLatin1String(p.itemParam), itemId);
            }
            // Without a data module the user id is sent as 0. Kind "N" is not in the list and does
            // not get this parameter.
            if (PostingKindIs(docKind, "BELPSV"))
                input(sp, QStringLiteral("pK_UGYI_ID_KONTIROZO"), km ? km->AccountingUserId() : 0);
            input(sp, QStringLiteral("pkont_afaalap"), vatBase);
            for (const char *name : {"kont_valuta1", "kont_valuta2", "kont_arfolyam1", "kont_arfolyam2"})
                input(sp, QStringLiteral("p") + QLatin1String(name), valueFloat(name));
            for (const char *name :
                 {"kont_teljdat", "kont_kialldat", "kont_fizhatdat", "kont_beerkdat", "kont_iktatdat"})
                input(sp, QStringLiteral("p") + QLatin1String(name), valueDate(name));
            // The date is chosen in steps: the performance date shown in the posting window if it
            // is valid, otherwise kont_teljdat for kinds "B" and "P" when kont_iktatdat has no
            // value, otherwise null.
            QVariant vatDate;
            const QDate performed = window ? window->dbeTeljesites() : QDate();
            if (performed.isValid())
                vatDate = performed.startOfDay();
            else if (valueDate("kont_iktatdat").isNull() && PostingKindIs(docKind, "BP"))
                vatDate = valueDate("kont_teljdat");
            input(sp, QStringLiteral("pkont_afadat"), vatDate);
            struct Dim
            {
                const char *param, *entry;
                char type;
            };
            // Pairs a procedure parameter with its value table entry. The names do not always
            // follow from each other, as with pdim30 and dim30_main_gk_marka, so both are written
            // out. Type 'N' is read with valueInt and anything else with valueText. The type must
            // suit the entry, since it also decides the data type of the parameter.
            static const Dim dims[] = {{"pdim3_k_ktg_id", "dim3_k_ktg_id", 'C'},
                                       {"pdim4_kont_telephely", "dim4_kont_telephely", 'C'},
                                       {"pdim5_ktgfunkcio", "dim5_ktgfunkcio", 'C'},
                                       {"pdim6_ugylet", "dim6_ugylet", 'C'},
                                       {"pdim7_k_ugyi_id", "dim7_k_ugyi_id", 'N'},
                                       {"pdim8_ugynok", "dim8_ugynok", 'C'},
                                       {"pdim9_knyvcim_id", "dim9_knyvcim_id", 'N'},
                                       {"pdim10_k_afakod_id", "dim10_k_afakod_id", 'N'},
                                       {"pdim11_k_ugyftip_id", "dim11_k_ugyftip_id", 'N'},
                                       {"pdim12_k_jogc_id", "dim12_k_jogc_id", 'C'},
                                       {"pdim14_k_gkmarka_id", "dim14_k_gkmarka_id", 'C'},
                                       {"pdim15_k_dolgtip_id", "dim15_k_dolgtip_id", 'N'},
                                       {"pdim16_k_cikkcs_id", "dim16_k_cikkcs_id", 'N'},
                                       {"pdim17_k_keszltip_id", "dim17_k_keszltip_id", 'N'},
                                       {"pdim18_xxx", "dim18_xxx", 'C'},
                                       {"pk_gkkiv_id", "k_gkkiv_id", 'N'},
                                       {"pt_gk_alvazszam", "t_gk_alvazszam", 'C'},
                                       {"pk_ugyltip_id", "k_ugyltip_id", 'N'},
                                       {"pdim_19", "dim_19", 'C'},
                                       {"pdim_20", "dim_20", 'C'},
                                       {"pdim_21", "dim_21", 'C'},
                                       {"pdim_22", "dim_22", 'C'},
                                       {"pdim23", "dim23", 'N'},
                                       {"pdim24", "dim24", 'N'},
                                       {"pdim25", "dim25", 'N'},
                                       {"pdim26", "dim26", 'N'},
                                       {"pordernumber", "ordernumber", 'C'},
                                       {"pdim30", "dim30_main_gk_marka", 'N'},
                                       {"pdim31", "dim31_ktg_telephely", 'C'},
                                       {"pdim32", "dim32_afatip_id", 'N'},
                                       {"pdim33", "dim33_inv_type_id", 'N'},
                                       {"pbeki_tipus", "beki_tipus", 'C'}};
            for (const Dim &d : dims)
                input(sp, QLatin1String(d.param), d.type == 'N' ? valueInt(d.entry) : valueText(d.entry));
            // The new line's id exists only after the call, in the output parameter pID. It is
            // stored in kontId because the mirror and the Locate calls at the end look for the
            // line by it. An exception here skips both and goes to the catch block.
            sp.ExecProc();
            kontId = sp.ParamByName(QStringLiteral("pID")).value.toInt();
            if (docKind != QLatin1String("N"))
                add_and_upd_fkvmemfileb(true, kontId);
        } else {
            // The update sends neither document ids nor dimensions apart from the account number
            // and the date. The line keeps its place in its document, and the remaining dimensions
            // are saved separately below.
            TZRpcClientDBStoredProc &sp = *m->Procedure(tmpPosting ? QStringLiteral("tmp_fkv_forgalom_upd")
                                                                   : QStringLiteral("fkv_forgalom_upd"));
            input(sp, QStringLiteral("pFKV_ID"), account.FKV_ID);
            input(sp, QStringLiteral("pDIM1_KONT_FKV_SZAM"), meFokonyvi_szam->text());
            input(sp, QStringLiteral("pKONT_T_K"), side);
            input(sp, QStringLiteral("pKONT_OSSZEG"), amount);
            input(sp, QStringLiteral("pKONT_MEGJEGYZES"), eMegjegyzes->text());
            input(sp, QStringLiteral("pVARIABLE_SYMBOL"), e_variable_s->text());
            input(sp, QStringLiteral("pKONT_KONTIRDAT"), postedOn);
            input(sp, QStringLiteral("pdim2_kont_datum"),
                  documentDate.isValid() ? QVariant(documentDate) : QVariant());
            // The line is the one the editor was opened on, whatever its number field shows.
            input(sp, QStringLiteral("pKONT_ID"), kontId);
            input(sp, QStringLiteral("pkont_afaalap"), vatBase);
            input(sp, QStringLiteral("pcurr_value"), meOsszegCurr->Value());
            if (!currency.isEmpty())
                input(sp, QStringLiteral("piso_code"), currency);
            sp.ExecProc();
            if (docKind != QLatin1String("N"))
                add_and_upd_fkvmemfileb(false, kontId);
            // The dimensions are copied to the value table first and saved second, and saving is
            // not tried when the copy fails.
            if (!copy_dimensions_to_values() || !save_dimension_values())
                return;
        }
    } catch (const std::exception &e) {
        // The window stays open with what was entered; the tables are as they were then.
        TDataSet::HandleException(e);
        return;
    }
    // Reached only when the writing above ended without an error, so a refused or failed save does
    // not mark the postings as changed.
    if (window)
        window->setPostingsChanged(true);
    // Puts the cursor on the saved line. Kinds "B", "E", "L", "P" and "S" already have it in the
    // memory table. Kind "V" has no mirror, so its query is refreshed before the line can be found
    // there. Kind "N" needs nothing here, as the opening page reloads its own rows.
    if (PostingKindIs(docKind, "BELPS")) {
        m->MemT_kont()->Locate(QStringLiteral("KONT_ID"), kontId, 0);
    } else if (docKind == QLatin1String("V")) {
        m->refresh_svegyes(isNewItem, true, -1, QStringLiteral("V"), QString());
        m->qFkv_svegyes()->Locate(QStringLiteral("KONT_ID"), kontId, 0);
    }
    accept();
}

// Writes the saved line into MemT_kont and then corrects the count and balance of its item in
// MemT_items. It has to run after the procedure, because a new line's postingId comes from there.
// Kinds other than the five listed leave at once; "V" is among them although the caller lets it
// through.
void TfrmKontirTetel::add_and_upd_fkvmemfileb(bool isNew, int postingId)
{
    if (!PostingKindIs(docKind, "BELPS"))
        return;
    TdmKontirozas *m = module();
    TZMemTable *kont = m->MemT_kont();
    TZMemTable *items = m->MemT_items();
    // Supplies the names of the head and item key columns for the kind, so the code below serves
    // all five kinds. The result is used without a null test and relies on the kind check above.
    const TPostingKind *k = PostingKindOf(docKind);
    if (!kont->Active())
        kont->Open();
    if (isNew) {
        kont->Append();
    } else {
        // Edit() changes the current row, so the cursor must stand on the line first. It is moved
        // only when it is somewhere else.
        if (PostingFieldText(kont, QStringLiteral("kont_id")).toInt() != postingId)
            kont->Locate(QStringLiteral("kont_id"), postingId, 0);
        kont->Edit();
    }
    const bool debit = rbTartozik->isChecked();
    const double amount = meOsszeg->Value();
    // Two decimals with a point, whatever the language of the session: 1234.5 becomes "1234.50".
    const QString amountText = QString::number(amount, 'f', 2);
    const QString number = meFokonyvi_szam->text();
    TKMDataModule *km = TKMDataModule::Instance();
    setField(kont, QLatin1String(k->headKey),
             PostingFieldText(m->HeadQuery(docKind), QLatin1String(k->headKey)));
    setField(kont, QLatin1String(k->itemKey), savedItemId);
    setField(kont, QStringLiteral("K_UGYI_ID_KONTIROZO"), km ? km->AccountingUserId() : 0);
    setField(kont, QStringLiteral("KONT_BIZSZAM"), EBIZONYLATSZAM->text());
    setField(
        kont, QStringLiteral("DIM2_KONT_DATUM"),
        dimension_line_date(QDateTime::fromString(EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd."))));
    setField(kont, QStringLiteral("FKV_ID"), account.FKV_ID);
    setField(kont, QStringLiteral("DIM1_KONT_FKV_SZAM"), number);
    setField(kont, QStringLiteral("KONT_T_K"), debit ? QStringLiteral("T") : QStringLiteral("K"));
    // One amount and one number are spread over a debit and a credit column. A debit line of
    // 1234.5 gets its account number in the _T column, nothing in the _K column, "1234.50" in
    // T_OSSZEG and "0" in K_OSSZEG. The opposite side is written too, because an edited line may
    // have changed sides.
    setField(kont, QStringLiteral("DIM1_KONT_FKV_SZAM_T"), debit ? number : QString());
    setField(kont, QStringLiteral("DIM1_KONT_FKV_SZAM_K"), debit ? QString() : number);
    setField(kont, QStringLiteral("T_OSSZEG"), debit ? amountText : QStringLiteral("0"));
    setField(kont, QStringLiteral("K_OSSZEG"), debit ? QStringLiteral("0") : amountText);
    setField(kont, QStringLiteral("KONT_OSSZEG"), amountText);
    setField(kont, QStringLiteral("KONT_AFAALAP"), afa_alap->Value());
    setField(kont, QStringLiteral("KONT_MEGJEGYZES"), eMegjegyzes->text().left(60));
    setField(kont, QStringLiteral("VARIABLE_SYMBOL"), e_variable_s->text());
    setField(kont, QStringLiteral("iso_code"), e_curr->text());
    setField(kont, QStringLiteral("rate"), e_rate->Value());
    setField(kont, QStringLiteral("KONT_KONTIRDAT"),
             postingDate.isValid() ? postingDate : qiro::ClockToday().startOfDay());
    setField(kont, QStringLiteral("kont_id"), postingId);
    // A new line starts with status "N". A changed line keeps the status it has.
    if (isNew)
        setField(kont, QStringLiteral("KONT_STATUS"), QStringLiteral("N"));
    for (const char *name : {"ki_javit", "kit_javit", "k_ugyi_nev"})
        setField(kont, QLatin1String(name), QVariant());
    kont->Post();
    locate_memt_items_to_kont(docKind, savedKontId, true);
    // The line itself is already posted at this point. If the item table is closed or lacks the
    // item, only the item's count and balance are left as they were.
    if (!items->Active() || !items->Locate(QLatin1String(k->itemKey), savedItemId, loCaseInsensitive))
        return;
    items->Edit();
    const bool absolute = PostingKindIs(docKind, "BE");
    // Debit counts as plus and credit as minus in the item's balance. A new line of kind "B" or
    // "E" is the exception and adds its size whatever the side: a new credit of 50 gives -50 for
    // kind "S" and +50 for kind "B".
    const double signedAmount = absolute && isNew ? std::fabs(amount) : (debit ? amount : -amount);
    const double was = PostingFieldText(items, QStringLiteral("kont_o")).toDouble();
    // Only a new line raises the number of postings. An empty count reads as 0, so the first line
    // makes it 1.
    if (isNew) {
        setField(items, QStringLiteral("kont_db"),
                 PostingFieldText(items, QStringLiteral("kont_db")).toInt() + 1);
        setField(items, QStringLiteral("kont_o"), was + signedAmount);
    } else {
        // The old amount is taken out with its own sign before the new one counts. For kind "S",
        // with a balance of 100 from one debit line changed to a credit of 40, the result is 100 -
        // 40 - 100 = -40.
        const double before = initialSide.trimmed() == QLatin1String("K") ? -initialAmount : initialAmount;
        setField(items, QStringLiteral("kont_o"), was + signedAmount - before);
    }
    // The item's state is asked from the server, not worked out here. The call comes after the
    // line was saved, so the procedure can take the new line into account. ptmp tells it whether
    // the posting is a temporary one.
    TZRpcClientDBStoredProc &sp = *m->Procedure(QStringLiteral("get_kont_foly_type"));
    input(sp, QStringLiteral("pbiztipus"), docKind);
    input(sp, QStringLiteral("pbizid"), savedItemId);
    input(sp, QStringLiteral("ptmp"), tmpPosting ? QStringLiteral("Y") : QStringLiteral("N"));
    sp.ExecProc();
    setField(items, QStringLiteral("fkv_foly_type"), sp.ParamByName(QStringLiteral("pfoly_type")).value);
    items->Post();
}
