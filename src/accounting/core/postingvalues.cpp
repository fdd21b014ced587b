/*
 * Keeps one table of named posting values for the whole program, which callers fill and read by
 * field name. Every value is held as text; the typed getters convert it at the moment of reading
 * and report through hasValue whether something usable was there. Setter and getters share one
 * lookup, which reports an unknown name to a replaceable message handler and otherwise leaves the
 * table untouched. Since the state is global, values of one posting stay visible to the next until
 * they are overwritten or ClearPostingValues runs.
 */
#include "accounting/core/postingvalues.h"
#include "base/serviceslots.h"

#include "base/langtext.h"

#include <QDebug>
#include <QStringList>

namespace {

int postingValueIndex(const QString &name)
{
    // The comparison ignores case, which is why the list of names can mix "dim26" and "DIM26U",
    // and "dim26u" finds the latter. Whole names are compared, so neither of these two is taken
    // for the other.
    const TPostingValueTable &t = PostingValues();
    for (int i = 0; i < TPostingValueTable::kEntries - 1; ++i) {
        if (t.entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The entry of the name, or null after reporting it with the operation's tag.
TPostingValueEntry *postingValueEntry(const QString &name, int tag)
{
    const int i = postingValueIndex(name);
    if (i >= 0)
        return &PostingValues().entries[i];
    // The tag tells which operation met the unknown name: 1 for setting, 2 for reading text, 3 for
    // reading a date or a whole number, 4 for reading a decimal number.
    const QString text = GetLangText(9001308, QStringLiteral("Ismeretlen kontírozási mezőnév")) +
                         QStringLiteral(" (%1): ").arg(tag) + name;
    // With no handler set the text goes to the log. Either way the caller gets null and carries
    // on, so an unknown name never stops a posting here.
    if (PostingValueMessageHandler())
        PostingValueMessageHandler()(text);
    else
        qWarning().noquote() << text;
    return nullptr;
}

const TPostingValueEntry *postingValueOf(const QString &name, int tag, bool &hasValue)
{
    hasValue = false;
    const TPostingValueEntry *e = postingValueEntry(name, tag);
    // Unknown name, null entry and empty text all end the same way, so the getters need a single
    // test. The pointer leads into the shared table and shows later changes of the entry, so it is
    // meant for immediate use.
    if (!e || e->isNull || e->value.isEmpty())
        return nullptr;
    hasValue = true;
    return e;
}

} // namespace

TPostingValueTable &PostingValues()
{
    // Runs once, on the first call, and puts the names in place, so values can be set and read
    // even before ClearPostingValues was called. The loop is bounded by the names, so the table
    // must have at least as many entries as there are names.
    static TPostingValueTable table = [] {
        TPostingValueTable t;
        const QStringList &names = PostingValueNames();
        for (int i = 0; i < names.size(); ++i)
            t.entries[i].name = names.at(i);
        return t;
    }();
    return table;
}

const QStringList &PostingValueNames()
{
    // The position in this list is the entry's index in the table; PostingValues and
    // ClearPostingValues both assign names by it. The lookup searches the indexes 0 to kEntries -
    // 2, so a name added here must fall within that range to be found.
    static const QStringList names = {QStringLiteral("kont_id"),
                                      QStringLiteral("kont_t_k"),
                                      QStringLiteral("kont_bizszam"),
                                      QStringLiteral("kont_osszeg"),
                                      QStringLiteral("kont_status"),
                                      QStringLiteral("kont_tipus"),
                                      QStringLiteral("kont_megjegyzes"),
                                      QStringLiteral("kont_afaalap"),
                                      QStringLiteral("kont_valuta1"),
                                      QStringLiteral("kont_valuta2"),
                                      QStringLiteral("kont_arfolyam1"),
                                      QStringLiteral("kont_arfolyam2"),
                                      QStringLiteral("kont_teljdat"),
                                      QStringLiteral("kont_kialldat"),
                                      QStringLiteral("kont_fizhatdat"),
                                      QStringLiteral("kont_afadat"),
                                      QStringLiteral("kont_beerkdat"),
                                      QStringLiteral("kont_iktatdat"),
                                      QStringLiteral("kont_kontirdat"),
                                      QStringLiteral("fkv_id"),
                                      QStringLiteral("dim1_kont_fkv_szam"),
                                      QStringLiteral("dim2_kont_datum"),
                                      QStringLiteral("dim3_k_ktg_id"),
                                      QStringLiteral("dim4_kont_telephely"),
                                      QStringLiteral("dim5_ktgfunkcio"),
                                      QStringLiteral("dim6_ugylet"),
                                      QStringLiteral("dim7_k_ugyi_id"),
                                      QStringLiteral("dim8_ugynok"),
                                      QStringLiteral("dim9_knyvcim_id"),
                                      QStringLiteral("dim10_k_afakod_id"),
                                      QStringLiteral("dim11_k_ugyftip_id"),
                                      QStringLiteral("dim12_k_jogc_id"),
                                      QStringLiteral("bizonylattipus"),
                                      QStringLiteral("dim14_k_gkmarka_id"),
                                      QStringLiteral("dim15_k_dolgtip_id"),
                                      QStringLiteral("dim16_k_cikkcs_id"),
                                      QStringLiteral("dim17_k_keszltip_id"),
                                      QStringLiteral("dim18_xxx"),
                                      QStringLiteral("k_gkkiv_id"),
                                      QStringLiteral("t_gk_alvazszam"),
                                      QStringLiteral("k_ugyltip_id"),
                                      QStringLiteral("dim_19"),
                                      QStringLiteral("dim_20"),
                                      QStringLiteral("dim_21"),
                                      QStringLiteral("dim_22"),
                                      QStringLiteral("dim23"),
                                      QStringLiteral("dim24"),
                                      QStringLiteral("dim25"),
                                      QStringLiteral("dim26"),
                                      QStringLiteral("DIM26U"),
                                      QStringLiteral("T_SZLAFEJ_IKTATSZAM"),
                                      QStringLiteral("ELLEN_KONT_ID"),
                                      QStringLiteral("ORDERNUMBER"),
                                      QStringLiteral("OPENED_KONT_ID"),
                                      QStringLiteral("T_CAR_KULSOID"),
                                      QStringLiteral("DIM30_MAIN_GK_MARKA"),
                                      QStringLiteral("DIM31_KTG_TELEPHELY"),
                                      QStringLiteral("DIM32_AFATIP_ID"),
                                      QStringLiteral("DIM33_INV_TYPE_ID"),
                                      QStringLiteral("K_KTG_ID_FOGADO"),
                                      QStringLiteral("DIM34_EXPORT_TYPE_ID"),
                                      QStringLiteral("BEKI_TIPUS")};
    return names;
}

TPostingValueMessage &PostingValueMessageHandler()
{
    // Empty until someone assigns to the returned reference, hence the test before the call in the
    // lookup.
    static TPostingValueMessage handler;
    QIRO_NOTE_SLOT(handler);
    return handler;
}

void ClearPostingValues()
{
    TPostingValueTable &t = PostingValues();
    t.kind = QStringLiteral(" ");
    t.itemId.clear();
    const QStringList &names = PostingValueNames();
    // The whole entry is replaced, so its name has to be written again or lookups would no longer
    // find it. Afterwards the values are empty but not marked null; the getters treat both as no
    // value.
    for (int i = 0; i < TPostingValueTable::kEntries; ++i)
        t.entries[i] = {i < names.size() ? names.at(i) : QString(), QString(), false};
}

void SetPostingValue(const QString &name, const QString &value, bool overwrite)
{
    TPostingValueEntry *e = postingValueEntry(name, 1);
    if (!e)
        return;
    if (!value.isEmpty()) {
        // Without overwrite a value only fills an entry that is still empty: "100" stays when
        // "200" arrives. An entry that was set to null is empty as well, so it can be filled this
        // way and loses its null mark.
        if (overwrite || e->value.isEmpty()) {
            // A longer text is cut to kValueLength without any message.
            e->value = value.left(TPostingValueTable::kValueLength);
            e->isNull = false;
        }
    } else if (overwrite) {
        e->value.clear();
        e->isNull = true;
    }
}

QString GetPostingValueStr(const QString &name, bool &hasValue)
{
    const TPostingValueEntry *e = postingValueOf(name, 2, hasValue);
    return e ? e->value : QString();
}

QString GetPostingValueDate(const QString &name, bool &hasValue)
{
    const TPostingValueEntry *e = postingValueOf(name, 3, hasValue);
    // Ten characters keep the date and drop its closing point and any time: "2024.03.05. 14:30"
    // gives "2024.03.05". Whether it names a real day is not checked.
    return e ? e->value.left(10) : QString();
}

int GetPostingValueInt(const QString &name, bool &hasValue)
{
    const TPostingValueEntry *e = postingValueOf(name, 3, hasValue);
    if (!e)
        return 0;
    bool ok = false;
    const int value = e->value.trimmed().toInt(&ok);
    // Replaces the answer of the lookup: a stored "0" counts as no value here, and so does a text
    // such as "12.5" that is not a whole number.
    hasValue = ok && value != 0;
    return hasValue ? value : 0;
}

double GetPostingValueFloat(const QString &name, bool &hasValue)
{
    const TPostingValueEntry *e = postingValueOf(name, 4, hasValue);
    if (!e)
        return 0;
    bool ok = false;
    // Works on a copy, as replace changes the text in place and the entry must keep what was
    // stored. Both "12,5" and "12.5" read as 12.5.
    const double value = QString(e->value).replace(u',', u'.').trimmed().toDouble(&ok);
    // Unlike in the whole-number getter, a stored 0 is a value here; only an unreadable text
    // clears the flag.
    hasValue = ok;
    return ok ? value : 0;
}
