// The dimension area of the posting item editor: one labelled input per dimension of the
// account's mask, the defaults taken from the source document, the values of an existing
// posting, the required check, the writing of the values and the keys of the lookups.
// Table and column names reach a statement only from the dimension descriptor and only
// after they passed the name check; every value travels as a bound parameter.

#include "accounting/posting/kontirtetel.h"

#include "accounting/core/kmcalc.h"
#include "accounting/core/postingrules.h"
#include "accounting/core/postingvalues.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The kind and item of the last default-value load; they outlive the editor.
QString g_lastDimKind, g_lastDimItem;

// Item data role under which a list entry keeps its whole source row as a map of upper-case column
// names to texts. The entry's key sits apart, under the combo box's default data role, so findData
// and currentData work on the key while paste and the partner chooser read further columns from
// here.
constexpr int kRowsRole = Qt::UserRole + 1;

// A name that may stand in a statement: letters, digits and underscores only.
bool safeName(const QString &name)
{
    // The star lets an empty name through on purpose: the second shown column and the link table
    // may be blank in a descriptor. A caller that needs a name present has to test for that
    // itself, as the builder does for the target table.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool isPostingColumn(const QString &name)
{
    // Compared without regard to case, because descriptors and the list of posting values need not
    // spell a column alike. The name later goes into the text of update and insert statements, so
    // a column outside this list must not get past here.
    for (const QString &n : PostingValueNames()) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The day a date dimension's text names: the session's short date the user reads there, or
// the ISO day the server keeps; null for an empty text or a day that does not exist.
QDate dimensionDay(const QString &text)
{
    // The readings are tried in a fixed order: the session's short date with its separators, then
    // eight bare digits, then the ISO form. The first valid day wins, so a text that could be read
    // in more than one way follows what the user sees on screen.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QDate shown = qiro::ScanDateText(t, TFormatSettings::Current());
    if (shown.isValid())
        return shown;
    // Digits only ("20270103"), as the date fields' mask takes them: in the order of the
    // session's short date.
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{8}$"));
    if (digitsOnly.match(t).hasMatch()) {
        // Turns the short date format into a pattern of eight digits without separators. A format
        // of "d.M.yyyy" is lowered to "d.m.yyyy", stripped to "dmyyyy" and widened to "ddMMyyyy",
        // so "03012027" reads as 3 January 2027. Lowering first matters, since the month letters
        // are looked for in lower case, and the year is widened to four digits even where the
        // format shows two.
        QString order = TFormatSettings::Current().ShortDateFormat.toLower();
        order.remove(QRegularExpression(QStringLiteral("[^dmy]")));
        order.replace(QRegularExpression(QStringLiteral("d+")), QStringLiteral("dd"));
        order.replace(QRegularExpression(QStringLiteral("m+")), QStringLiteral("MM"));
        order.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
        const QDate typed = QDate::fromString(t, order);
        if (typed.isValid())
            return typed;
    }
    // Cutting to ten characters drops a time part, so "2027-01-03T00:00:00" is read as
    // "2027-01-03". A text that fails here too gives a null date, which callers test with isValid.
    return QDate::fromString(t.left(10), Qt::ISODate);
}

// The text before the blank that precedes the first "|" (the whole text without one).
QString textBeforeBar(const QString &text)
{
    // Undoes the " | " joint made when a list is filled: for "ABC | 12" the bar is at 4 and the
    // first 3 characters remain. The lower bound of 0 covers a text that begins with the bar,
    // where the length would otherwise be -1, which left() takes as the whole string.
    const int bar = text.indexOf(u'|');
    return bar < 0 ? text : text.left(qMax(0, bar - 1));
}

} // namespace

QString TfrmKontirTetel::ListField_csere(const QString &listField)
{
    // The split is at the first semicolon, so "A;B" becomes "B;A" and "A;B;C" becomes "B;C;A". A
    // list with a single field comes back unchanged.
    const int i = listField.indexOf(u';');
    if (i < 0)
        return listField;
    return listField.mid(i + 1) + QLatin1Char(';') + listField.left(i);
}

QString TfrmKontirTetel::DimensionKey(const TDimRecord &record)
{
    // A readable day is returned in ISO form whatever the screen format is, so keys can be
    // compared and set again after a rebuild. A text that is no day is handed back trimmed instead
    // of being dropped, which keeps a typing mistake on screen until date_dimensions_valid reports
    // it.
    if (record.dateEdit) {
        const QDate day = dimensionDay(record.dateEdit->text());
        return day.isValid() ? day.toString(Qt::ISODate) : record.dateEdit->text().trimmed();
    }
    // No selected row gives an empty key, the same result as for a record without an input;
    // callers treat it as "no value".
    if (!record.lookup || record.lookup->currentIndex() < 0)
        return QString();
    return record.lookup->currentData().toString();
}

void TfrmKontirTetel::SetDimensionKey(TDimRecord &record, const QString &key)
{
    if (record.dateEdit) {
        // Shown as every other date of the session; what is no day stays as it came.
        const QDate day = dimensionDay(key);
        record.dateEdit->setText(day.isValid() ? qiro::ShortDateText(day) : key);
        return;
    }
    if (!record.lookup)
        return;
    // A key that is not in the list makes findData return -1 and so clears the selection. Setting
    // the index from code does not raise the combo box's activated signal, so loading values does
    // not start the recalculation tied to a user's choice of VAT code.
    record.lookup->setCurrentIndex(key.isEmpty() ? -1 : record.lookup->findData(key));
}

bool TfrmKontirTetel::has_dimension_controls() const
{
    return !dimRecords.empty();
}

void TfrmKontirTetel::free_dimension_controls()
{
    // The records hold plain pointers to widgets owned by the inner panel, so they go first and
    // nothing is left pointing at a deleted input. Their queries are owned and go with them.
    dimRecords.clear();
    QWidget *inner = sbDimenziok->widget();
    // Direct children are enough, since deleting a widget deletes what it contains; a recursive
    // list would hold pointers that an earlier round had already destroyed. The loop runs over a
    // list copied beforehand, so deleting while iterating does not disturb it.
    for (QWidget *w : inner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    inner->resize(inner->width(), 10);
    // Back to the top, because the next build places its first row at y = 3 and a leftover scroll
    // position would hide it.
    sbDimenziok->verticalScrollBar()->setValue(0);
    sbDimenziok->hide();
}

void TfrmKontirTetel::SetDimensionControlsEnabled(bool enabled)
{
    sbDimenziok->setEnabled(enabled);
    for (const auto &r : dimRecords) {
        for (QWidget *w : std::initializer_list<QWidget *>{r->lookup, r->dateEdit, r->button}) {
            // The "dimEnabled" property holds what the builder decided for this input. Switching
            // the area on therefore brings back the inputs that were open and leaves the locked
            // ones locked, the account's own row among them.
            if (w)
                w->setEnabled(enabled && w->property("dimEnabled").toBool());
        }
    }
}

void TfrmKontirTetel::dimenzio_kezelo()
{
    // The order is fixed: loading looks for its targets in the records the builder makes, and it
    // also decides at the end whether the area is shown. Anything the user had entered is gone
    // after this, so rebuild_dimensions_keeping_shown exists for a change of account.
    free_dimension_controls();
    build_dimension_controls();
    load_dimension_values();
}

void TfrmKontirTetel::rebuild_dimensions_keeping_shown()
{
    // What the user typed or chose for a dimension the new account carries too stays.
    QHash<QString, QString> shown;
    // Values are remembered by lower-case target column, so they find their input again even if it
    // sits in another row under the new account. Empty inputs are left out, which lets the freshly
    // loaded default stand for them.
    for (const auto &r : dimRecords) {
        const QString value = DimensionKey(*r);
        if (!value.isEmpty())
            shown.insert(r->whereColumn.toLower(), value);
    }
    dimenzio_kezelo();
    // Runs after loading, so the user's entry wins over the loaded value. Dimension 1 is skipped
    // because it is the account itself, which has just changed, and putting the old key back would
    // clear the row. A kept key that the new list does not contain leaves that input without a
    // selection.
    for (const auto &r : dimRecords)
        if (const auto kept = shown.constFind(r->whereColumn.toLower()); kept != shown.cend() && r->dimId != 1)
            SetDimensionKey(*r, kept.value());
}

void TfrmKontirTetel::fillDimensionList(TDimRecord &r)
{
    QComboBox *box = r.lookup;
    box->clear();
    TZRpcClientDBQuery *q = r.query.get();
    // Partner lists are not queried per editor: when the data module exists, its shared lookup
    // supplies the rows. In any other case the record's own query does, and it must be open at
    // this point; a closed one leaves the box empty without an error.
    const bool partners = r.table.compare(QLatin1String("konyvelesi_cimek"), Qt::CaseInsensitive) == 0;
    if (partners && TKMDataModule::Instance())
        q = TKMDataModule::Instance()->OpenLookup(QStringLiteral("qryKonyvelesi_Cimek"));
    if (!q || !q->Active())
        return;
    // Which part leads depends on the swap flag alone. The rows and their keys stay the same, so
    // turning the parts around needs a refill but no other mapping.
    const QString first = r.swapped ? r.name2 : r.name1, second = r.swapped ? r.name1 : r.name2;
    for (q->First(); !q->Eof(); q->Next()) {
        QVariantMap row;
        // The row is copied completely, as texts under upper-case names, so the box no longer
        // depends on the query and the caller may close it. Code that reads such a row has to ask
        // for upper-case column names.
        for (int i = 0; i < q->FieldCount(); ++i)
            row.insert(q->Fields(i)->FieldName().toUpper(), q->Fields(i)->AsString());
        QString text = row.value(first.toUpper()).toString();
        if (!second.isEmpty())
            text += QStringLiteral(" | ") + row.value(second.toUpper()).toString();
        box->addItem(text, row.value(r.keyColumn.toUpper()));
        box->setItemData(box->count() - 1, row, kRowsRole);
    }
    // A combo box selects its first entry by itself once one is added. Without this line that
    // first row would look like a choice of the user and would be saved as one.
    box->setCurrentIndex(-1);
}

void TfrmKontirTetel::reopenDimensionList(TDimRecord &r)
{
    // The key has to be read before the refill, which empties the box. If opening the query fails,
    // the exception leaves before the box is touched and the old list stays. The query can be
    // closed at the end because the rows now live in the box.
    const QString key = DimensionKey(r);
    r.query->Close();
    r.query->Open();
    fillDimensionList(r);
    SetDimensionKey(r, key);
    r.query->Close();
}

void TfrmKontirTetel::build_dimension_controls()
{
    // Clears here as well, although dimenzio_kezelo has done so already, so a direct call cannot
    // add a second set of rows below the first.
    free_dimension_controls();
    TdmKontirozas *m = module();
    TZRpcClientDBQuery *desc = m->qDimenzio_leiro();
    QWidget *inner = sbDimenziok->widget();
    const QString mask = account.FKV_DIM_STATUS;
    int top = 3;
    try {
        desc->Close();
        SetPostingQueryParam(*desc, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
        desc->Open();
        // The position in the account's mask is the dimension's number, counted from 1. K asks for
        // a required input, L for an optional one, and other characters give none: a mask of "K-L"
        // yields a required dimension 1 and an optional dimension 3. A position without a
        // descriptor row is passed over.
        for (int i = 1; i <= mask.size(); ++i) {
            const QChar c = mask.at(i - 1).toUpper();
            if (c != u'K' && c != u'L')
                continue;
            if (!desc->Locate(QStringLiteral("DIM_ID"), i, 0))
                continue;
            auto r = std::make_unique<TDimRecord>();
            r->dimId = i;
            r->required = c == u'K';
            r->table = PostingFieldText(desc, QStringLiteral("TABLANEV")).trimmed();
            r->keyColumn = PostingFieldText(desc, QStringLiteral("ID_OSZLOP")).trimmed();
            r->name1 = PostingFieldText(desc, QStringLiteral("OSZLOP_NEV1")).trimmed();
            r->name2 = PostingFieldText(desc, QStringLiteral("OSZLOP_NEV2")).trimmed();
            r->whereTable = PostingFieldText(desc, QStringLiteral("WHERE_TABLE")).trimmed();
            r->whereColumn = PostingFieldText(desc, QStringLiteral("WHERE_OSZLOP")).trimmed();
            r->linkTable = PostingFieldText(desc, QStringLiteral("KAPCS_TABLE")).trimmed();
            const QString idType = PostingFieldText(desc, QStringLiteral("ID_TIPUS")).trimmed().toUpper();
            // Just the first letter counts, with D for a date and N for a number in the code that
            // reads it. A blank descriptor field leaves the record's default C, which is treated
            // as text.
            if (!idType.isEmpty())
                r->idType = idType.at(0);
            // A descriptor whose names could change a statement, or whose value is kept
            // outside the posting row, is not offered.
            if (!safeName(r->table) || !safeName(r->keyColumn) || !safeName(r->name1) ||
                !safeName(r->name2) || !safeName(r->whereTable) || !safeName(r->linkTable) ||
                !isPostingColumn(r->whereColumn) || r->whereTable.isEmpty()) {
                Logger->LogObj(qiro::LevelWarning, this,
                               QStringLiteral("dimension %1 is not offered: %2.%3")
                                   .arg(i)
                                   .arg(r->whereTable, r->whereColumn));
                continue;
            }
            r->query = KMMakeQuery(m->Session(), {});
            const bool isDate = r->idType == u'D';
            const bool partners =
                r->table.compare(QLatin1String("konyvelesi_cimek"), Qt::CaseInsensitive) == 0;
            const bool titles = r->table.compare(QLatin1String("k_jogcimek"), Qt::CaseInsensitive) == 0;
            if (isDate) {
                r->query->SetSql({QStringLiteral("select distinct %1 from %2 where KONT_ID = :pkont")
                                      .arg(r->whereColumn, r->whereTable)});
                SetPostingQueryParam(*r->query, QStringLiteral("pkont"), kontId);
            } else if (!partners && i != 1) {
                // Partner lists come from the shared lookup and dimension 1 shows a single fixed
                // row, so neither gets a statement here. The rest are assembled from the
                // descriptor's names, which have passed the name check above.
                const bool n1Params =
                    r->name1.compare(QLatin1String("PARAMS_NAME"), Qt::CaseInsensitive) == 0;
                // Replaces the pseudo column PARAMS_NAME with a call for the text in the current
                // language, keeping the alias so the row map still finds it under that name. Table
                // k_jogcimek with key k_jogc_id gives "paramsname('K_JOGCIMEK', :plang, k_jogc_id)
                // PARAMS_NAME".
                auto translated = [&](const QString &) {
                    return QStringLiteral("paramsname('%1', :plang, %2) PARAMS_NAME")
                        .arg(r->table.toUpper(), r->keyColumn);
                };
                QStringList select;
                select << (n1Params ? translated(r->name1) : QStringLiteral("distinct ") + r->name1);
                if (!r->name2.isEmpty())
                    select << (r->name2.compare(QLatin1String("PARAMS_NAME"), Qt::CaseInsensitive) == 0
                                   ? translated(r->name2)
                                   : r->name2);
                // The key must be among the selected columns, as the list reads it from the row.
                // It is added last, so the two shown parts keep positions 1 and 2 for the sorting,
                // and left out when it is already the first shown part.
                if (r->keyColumn.compare(r->name1, Qt::CaseInsensitive) != 0)
                    select << r->keyColumn;
                // Each branch yields a complete where clause, down to "1 = 1" for tables that are
                // not filtered, so later conditions can be appended with "and". Ledger accounts
                // are limited to those not marked deleted, and tables without a branch of their
                // own to status 'E'.
                QString where;
                const QString t = r->table.toLower();
                if (t == QLatin1String("fokonyvi_karton"))
                    where = QStringLiteral("where nvl(fkv_torolt, 'N') = 'N'");
                else if (t == QLatin1String("t_gk_karton") || t == QLatin1String("export_type") ||
                         t == QLatin1String("partner_groups"))
                    where = QStringLiteral("where 1 = 1");
                else
                    where = QStringLiteral("where status = 'E'");
                if (t == QLatin1String("k_afakodok"))
                    where += QStringLiteral(" and valid_afa_id(k_afakod_id, :pdate) = 'y'");
                if (titles) {
                    where += QStringLiteral(" and valid_jogcim_id(k_jogc_id, :pdate) = 'y'");
                    // Documents of kind V see the valid titles of every type. The other kinds are
                    // limited to three types, whose parameters are filled further down.
                    if (docKind != QLatin1String("V"))
                        where += QStringLiteral(" and k_jogc_tipus in (:ptype1, :ptype2, :ptype3)");
                }
                const bool keyIsName = r->keyColumn.compare(r->name1, Qt::CaseInsensitive) == 0;
                const QString order = !r->name2.isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
                // The sort clause stands on a line of its own because listindex finds that line
                // and rewrites it when the parts are swapped. Sorting is by column position: 2
                // when there is a second shown part, which leads in the freshly built list,
                // otherwise 1.
                r->query->SetSql({QStringLiteral("select ") + select.join(QStringLiteral(", ")),
                                  QStringLiteral("from ") + r->table, where,
                                  QStringLiteral(" Order by %1 ")
                                      .arg(keyIsName && r->name2.isEmpty() ? 1 : order.toInt())});
                SetPostingQueryParam(*r->query, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
                // Validity is judged on the document's date as displayed, which must match this
                // fixed pattern including the final dot, as in "2027.01.03.". An empty or
                // different text falls back to the posting date.
                const QDateTime date =
                    QDateTime::fromString(EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd."));
                SetPostingQueryParam(*r->query, QStringLiteral("pdate"), date.isValid() ? date : postingDate);
                if (titles) {
                    struct TitleKinds
                    {
                        const char *kind, *types;
                    };
                    // Title types per document kind; a kind missing from the table keeps "EGR".
                    // The result is stored in titleTypes because the title chooser later applies
                    // the same limit.
                    static const TitleKinds kinds[] = {{"B", "B"}, {"L", "L"}, {"P", "P"}, {"S", "SR"}};
                    QString types = QStringLiteral("EGR");
                    for (const TitleKinds &k : kinds) {
                        if (docKind == QLatin1String(k.kind))
                            types = QString::fromLatin1(k.types);
                    }
                    titleTypes = types;
                    // For kind B the side is read from the current item, for the other kinds in
                    // "BLPS" from the document head. Kinds outside that set get the fixed side
                    // "M".
                    TDataSet *sideSource = docKind == QLatin1String("B")
                                               ? static_cast<TDataSet *>(m->MemT_items())
                                               : m->HeadQuery(docKind);
                    titleSide = PostingKindIs(docKind, "BLPS")
                                    ? PostingFieldText(sideSource, QStringLiteral("beki_tipus"))
                                    : QStringLiteral("M");
                    // The statement has three type parameters, so shorter lists are padded with
                    // their first letter: "SR" binds S, R, S and "B" binds B, B, B. Repeating a
                    // value does not change what the "in" condition selects.
                    for (int n = 0; n < 3; ++n)
                        SetPostingQueryParam(*r->query, QStringLiteral("ptype%1").arg(n + 1),
                                             QString(n < types.size() ? types.at(n) : types.at(0)));
                }
                r->query->Open();
            }
            auto *circle = new QLabel(inner);
            circle->setGeometry(0, top, 17, 21);
            circle->setStyleSheet(QStringLiteral("QLabel { background: #d00000; border-radius: 8px; }"));
            circle->setFixedSize(17, 17);
            circle->move(0, top + 2);
            circle->setVisible(r->required);
            r->circle = circle;
            auto *label = new QLabel(
                PostingFieldText(desc, QStringLiteral("MEGNEVEZES")) + QStringLiteral(": "), inner);
            label->setGeometry(20, top + 2, 160, 21);
            r->label = label;
            const int scrollWidth = sbDimenziok->verticalScrollBar()->sizeHint().width();
            // The scroll bar's width is deducted even while it is hidden, so it does not cover the
            // inputs once it appears. With an area of 500 and a bar of 15 the input gets 500 - 15
            // - 160 - 17 - 10 = 298 pixels; 120 is the floor for an area that has not been laid
            // out yet.
            const int w = qMax(120, sbDimenziok->width() - scrollWidth - 160 - 17 - 10);
            const bool itemPanel = pKontirTetel->isEnabled();
            if (isDate) {
                r->dateEdit = new QLineEdit(inner);
                r->dateEdit->setGeometry(160 + 18, top, w, 21);
                r->dateEdit->setFocusPolicy(Qt::ClickFocus);
                r->dateEdit->setProperty("dimEnabled", true);
                label->setBuddy(r->dateEdit);
            } else {
                r->lookup = new QComboBox(inner);
                const bool withButton = partners || titles;
                r->lookup->setGeometry(160 + 18, top, withButton ? w - 30 : w, 21);
                // All tables but the partners show the name part first.
                r->swapped = !partners;
                static const QStringList locked = {
                    QStringLiteral("konyvelesi_cimek"),  QStringLiteral("fokonyvi_karton"),
                    QStringLiteral("k_telephely"),       QStringLiteral("k_ugyintezok"),
                    QStringLiteral("k_afakodok"),        QStringLiteral("k_jogcimek"),
                    QStringLiteral("K_BIZONYLAT_TIPUS"), QStringLiteral("K_TAX_TYPE")};
                // While the item panel is open, lookups are open too. When it is closed but the OK
                // button still works, the tables in the locked list stay closed and the remaining
                // dimensions can still be changed. Dimension 1 is locked below in either case.
                bool on = itemPanel ||
                          (bbtnMegfelelo->isEnabled() && !locked.contains(r->table, Qt::CaseInsensitive));
                if (i == 1) {
                    // The account's own row is built from the account record without a query. Its
                    // key is the account number or the internal id, depending on which of them the
                    // descriptor names as key column.
                    const bool byNumber =
                        r->keyColumn.compare(QLatin1String("FKV_SZAMLASZAM"), Qt::CaseInsensitive) == 0;
                    const QString key = byNumber ? account.FKV_SZAMLASZAM : QString::number(account.FKV_ID);
                    r->lookup->addItem(QStringLiteral("%1 | %2").arg(account.FKV_MEGNEVEZES, key), key);
                    r->lookup->setCurrentIndex(0);
                    on = false;
                } else {
                    fillDimensionList(*r);
                    // The rows are in the box by now, so the query is free. It is kept in the
                    // record because swapping the parts reopens it and save_dimension_values sends
                    // its statement through it.
                    if (r->query->Active())
                        r->query->Close();
                }
                // Stored for SetDimensionControlsEnabled, which cannot work out the reason for a
                // lock later and relies on this property.
                r->lookup->setProperty("dimEnabled", on);
                r->lookup->setEnabled(on);
                r->lookup->installEventFilter(this);
                label->setBuddy(r->lookup);
                // A different VAT code changes what follows from the amount, so the amount's exit
                // handling is run again as if the user had left that field. The activated signal
                // comes from user choices and not from setting a value in code, so filling the
                // editor does not trigger it.
                if (PostingKindIs(docKind, "BPV") && r->whereColumn == QLatin1String("dim10_K_afakod_id"))
                    connect(r->lookup, qOverload<int>(&QComboBox::activated), this,
                            [this] { meOsszegExit(); });
                if (withButton) {
                    r->button = new QPushButton(GetLangText(9001097, QStringLiteral("---")), inner);
                    r->button->setGeometry(160 + w - 5 + 18, top, 23, 21);
                    // Without keyboard focus the button stays out of the tab order. Switching
                    // autoDefault off keeps Enter in the dialog from pressing it in place of the
                    // OK button.
                    r->button->setFocusPolicy(Qt::NoFocus);
                    r->button->setAutoDefault(false);
                    r->button->setProperty("dimEnabled", on);
                    r->button->setEnabled(on);
                    connect(r->button, &QPushButton::clicked, this,
                            partners ? &TfrmKontirTetel::knyvcim_bbtnClick
                                     : &TfrmKontirTetel::k_jogcim_bbtnClick);
                }
            }
            top += 25;
            // The panel holds its rows whole, however narrow the scroll area still is when
            // they are built (before the window is laid out): its boxes are never cut off.
            const QWidget *last = r->button ? static_cast<QWidget *>(r->button)
                                  : r->lookup ? static_cast<QWidget *>(r->lookup)
                                              : static_cast<QWidget *>(r->dateEdit);
            // Moving the record empties r, so the outermost widget was picked beforehand. The
            // pointer stays good because the panel owns the widget. The height follows from the
            // number of rows, for instance 3 * 25 + 6 = 81 for three.
            dimRecords.push_back(std::move(r));
            inner->resize(qMax(sbDimenziok->width() - 4, qMax(inner->width(), last->geometry().right() + 6)),
                          int(dimRecords.size()) * 25 + 6);
        }
        desc->Close();
    } catch (const std::exception &e) {
        // A failure ends the build but not the method: the rows finished before it remain and are
        // shown below. The descriptor query is closed on this path too, so the next build can open
        // it with fresh parameters.
        Logger->LogObj(qiro::LevelError, this, QString::fromUtf8(e.what()));
        desc->Close();
        AppMessageDlg(GetLangText(9001716, QStringLiteral("Hiba a dimenziók felépítésekor!")), mtError, mbOK);
    }
    // Widgets added to a parent that is already visible stay hidden until shown. This also reveals
    // the red marks of optional dimensions that were hidden at creation, so the loop that follows
    // has to hide those again.
    for (QWidget *w : inner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
    // Only a required dimension carries the red mark.
    for (const auto &r : dimRecords)
        r->circle->setVisible(r->required);
}

void TfrmKontirTetel::load_dimension_values()
{
    if (dimRecords.empty()) {
        sbDimenziok->setVisible(false);
        return;
    }
    try {
        // A posting id other than 0 means a stored line, whose values come from its own row in the
        // temporary or the live turnover table. With 0 the line is new, and the values gathered by
        // load_document_dimensions are shown.
        if (kontId != 0) {
            TZRpcClientDBQuery *q = module()->qfkvforg_dimadat();
            q->Close();
            q->SetSql(
                {QStringLiteral("select * from %1 where kont_id = :pid")
                     .arg(tmpPosting ? QStringLiteral("tmp_fkv_forgalom") : QStringLiteral("fkv_forgalom"))});
            SetPostingQueryParam(*q, QStringLiteral("pid"), kontId);
            q->Open();
            for (const auto &r : dimRecords) {
                QString value = PostingFieldText(q, r->whereColumn);
                // A number may arrive with decimals, while list keys are compared as texts.
                // Rounding turns "15.000" into "15", which findData can match.
                if (r->idType == u'N' && !value.isEmpty())
                    value = QString::number(qRound64(value.toDouble()));
                if (r->dimId != 1)
                    SetDimensionKey(*r, r->idType == u'D' ? value.left(10) : value);
                // The stored value also replaces the one in the posting values, including that of
                // dimension 1, whose input is left as it was built. The values then describe the
                // line being edited and not the one handled before it.
                SetPostingValue(r->whereColumn, value, true);
            }
            q->Close();
        } else {
            for (const auto &r : dimRecords) {
                if (r->dimId == 1)
                    continue;
                bool has = false;
                if (r->idType == u'D') {
                    // The save writes the document's date, so a new posting shows it.
                    const QString date = GetPostingValueDate(r->whereColumn, has);
                    const QDate document = QDate::fromString(EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd."));
                    // A date already among the posting values wins. Without one the document's
                    // date is used, and if that cannot be read either, the empty text is passed on
                    // and the input stays blank.
                    SetDimensionKey(*r, has || !document.isValid() ? date : document.toString(Qt::ISODate));
                } else if (r->idType == u'N') {
                    const int v = GetPostingValueInt(r->whereColumn, has);
                    SetDimensionKey(*r, has ? QString::number(v) : QString());
                } else {
                    SetDimensionKey(*r, GetPostingValueStr(r->whereColumn, has));
                }
            }
        }
    } catch (const std::exception &e) {
        // Failing to load is logged without a message, and the area is still shown with whatever
        // had been filled up to that point.
        Logger->LogObj(qiro::LevelWarning, this, QString::fromUtf8(e.what()));
    }
    sbDimenziok->setVisible(has_dimension_controls());
}

void TfrmKontirTetel::load_document_dimensions(const QString &kind)
{
    // The remembered kind and item outlive the editor. Opening another line on the same item
    // therefore keeps the values of the previous line, since the defaults below are stored without
    // overwriting; a different kind or item clears them first.
    if (kind != g_lastDimKind)
        ClearPostingValues();
    TdmKontirozas *m = module();
    if (kind == QLatin1String("V")) {
        // An own document's new posting takes its item's site (also as the cost site) and
        // remark where the values hold none yet; another item starts afresh.
        TZRpcClientDBQuery *items = m->qk_egyeb_torzs();
        const QString item = PostingFieldText(items, QStringLiteral("K_VEGYES_TORZSID"));
        if (item != g_lastDimItem) {
            ClearPostingValues();
            g_lastDimItem = item;
        }
        g_lastDimKind = kind;
        // The defaults apply to a new line with a current item row. For an existing line
        // load_dimension_values takes the values from the stored posting instead.
        if (isNewItem && items->Active() && !items->IsEmpty()) {
            const QString site = PostingFieldText(items, QStringLiteral("TELEPHELY"));
            SetPostingValue(QStringLiteral("dim4_kont_telephely"), site, false);
            SetPostingValue(QStringLiteral("dim31_ktg_telephely"), site, false);
            SetPostingValue(QStringLiteral("kont_megjegyzes"), PostingFieldText(items, QStringLiteral("MEGJEGYZES")),
                            false);
        }
        return;
    }
    // Kinds without a source column in the table below get no defaults; the kind is noted so that
    // the next call can detect a change.
    if (!PostingKindIs(kind, "BELPS")) {
        g_lastDimKind = kind;
        return;
    }
    TZMemTable *items = m->MemT_items();
    const QString item = PostingFieldText(items, QString::fromLatin1(PostingKindOf(kind)->itemKey));
    if (item != g_lastDimItem) {
        ClearPostingValues();
        g_lastDimItem = item;
    }
    TDataSet *head = m->HeadQuery(kind);
    // The position in "BELPS" selects the column of the table below, for example 2 for kind L. The
    // letters and the five texts of each row must therefore keep the same order.
    const int k = QStringLiteral("BELPS").indexOf(kind);
    // Per entry the source of each kind (B, E, L, P, S): "f:" the head, "i:" the item.
    struct Source
    {
        const char *entry;
        const char *from[5];
    };
    // An empty text means that the kind has no source for the entry, which is then left untouched.
    // For kind S, position 4, kont_afaalap comes from the item's fkv_netto_osszeg, while for kind
    // P, position 3, kont_fizhatdat is skipped.
    static const Source sources[] = {
        {"kont_bizszam",
         {"f:t_bankfej_bizszama", "f:t_egyebfej_bizszama", "f:t_BEfej_bizszama", "f:t_ptarfej_bizszama",
          "f:t_szlafej_bizszama"}},
        {"kont_afaalap",
         {"i:t_btorzs_osszeg", "i:t_etorzs_afaalap", "i:fkv_netto_osszeg", "i:t_ptorzs_osszeg",
          "i:fkv_netto_osszeg"}},
        {"kont_teljdat",
         {"f:t_bankfej_datum", "i:knyv_datum", "f:t_befej_teljdat", "f:T_PTARFEJ_DATUM",
          "f:t_szlafej_teljdat"}},
        {"kont_kialldat",
         {"f:t_bankfej_datum", "i:knyv_datum", "f:t_befej_kialldat", "f:T_PTARFEJ_DATUM",
          "f:t_szlafej_keltdat"}},
        {"kont_fizhatdat", {"", "i:knyv_datum", "", "", "f:t_szlafej_fizhatdat"}},
        {"kont_beerkdat",
         {"f:t_bankfej_beerkdat", "f:t_egyebfej_beerkdat", "f:t_befej_beerkdat", "f:t_ptarfej_beerkdat",
          "f:t_szlafej_beerkdat"}},
        {"kont_iktatdat",
         {"f:t_bankfej_datum", "i:knyv_datum", "f:t_befej_teljdat", "", "f:t_szlafej_iktatdat"}},
        {"kont_kontirdat", {"f:t_bankfej_datum", "i:knyv_datum", "", "", ""}},
        {"kont_afadat", {"", "", "", "", "f:T_SZLAFEJ_afadat"}},
        {"dim3_k_ktg_id", {"i:k_ktg_id", "i:k_ktg_id", "i:k_ktg_id", "i:k_ktg_id", "i:k_ktg_id"}},
        {"dim4_kont_telephely",
         {"f:t_bankfej_telephely", "f:t_egyebfej_telephely", "f:t_befej_telephely", "f:t_ptarfej_telephely",
          "f:t_szlafej_telephely"}},
        {"dim6_ugylet", {"i:k_proj_id", "i:k_proj_id", "i:k_proj_id", "i:k_proj_id", "i:k_proj_id"}},
        {"dim7_k_ugyi_id", {"f:k_ugyi_id", "i:k_ugyi_id", "f:k_ugyi_id", "f:k_ugyi_id", "f:k_ugyi_id"}},
        {"dim9_knyvcim_id", {"i:knyvcim_id", "i:knyvcim_id", "f:knyvcim_id", "i:knyvcim_id", "f:knyvcim_id"}},
        {"dim10_k_afakod_id",
         {"i:k_afakod_id", "i:k_afakod_id", "i:k_afakod_id", "i:k_afakod_id", "i:k_afakod_id"}},
        {"dim11_k_ugyftip_id",
         {"i:k_ugyftip_id", "i:k_ugyftip_id", "f:k_ugyftip_id", "i:k_ugyftip_id", "f:k_ugyftip_id"}},
        {"dim12_k_jogc_id", {"i:k_jogc_id", "i:k_jogc_id", "i:k_jogc_id", "i:k_jogc_id", "i:k_jogc_id"}},
        {"dim14_k_gkmarka_id",
         {"i:k_gkmarka_id", "i:k_gkmarka_id", "i:k_gkmarka_id", "i:k_gkmarka_id", "i:k_gkmarka_id"}},
        {"dim15_k_dolgtip_id",
         {"f:k_dolgtip_id", "i:k_dolgtip_id", "f:k_dolgtip_id", "f:k_dolgtip_id", "f:k_dolgtip_id"}},
        {"dim16_k_cikkcs_id", {"", "i:k_cikkcs_id", "i:k_cikkcs_id", "", "i:k_cikkcs_id"}},
        {"dim17_k_keszltip_id",
         {"i:k_keszltip_id", "i:k_keszltip_id", "i:k_keszltip_id", "i:k_keszltip_id", "i:k_keszltip_id"}},
        {"k_gkkiv_id", {"i:k_gkkiv_id", "i:k_gkkiv_id", "i:k_gkkiv_id", "i:k_gkkiv_id", "i:k_gkkiv_id"}},
        {"t_gk_alvazszam",
         {"i:T_GK_ALVAZSZAM", "i:T_GK_ALVAZSZAM", "i:T_GK_ALVAZSZAM", "i:T_GK_ALVAZSZAM", ""}},
        {"t_car_kulsoid",
         {"i:t_car_kulsoid", "i:t_car_kulsoid", "i:t_car_kulsoid", "i:t_car_kulsoid", "i:t_car_kulsoid"}},
        {"k_ugyltip_id", {"", "i:k_ugyltip_id", "i:k_ugyltip_id", "", "i:k_ugyltip_id"}},
        {"ordernumber", {"", "", "i:t_betorzs_ordernumber", "", "i:t_sztorzs_ordernumber"}},
        {"beki_tipus", {"", "", "", "", "f:beki_tipus"}},
        {"dim30_main_gk_marka",
         {"i:k_main_gk_marka_id", "i:k_main_gk_marka_id", "i:k_main_gk_marka_id", "i:k_main_gk_marka_id",
          "i:k_main_gk_marka_id"}},
        {"dim32_afatip_id", {"", "", "", "", "i:k_afatip_id"}},
        {"dim33_inv_type_id", {"", "", "", "", "f:inv_type_id"}},
        {"K_KTG_ID_FOGADO", {"", "", "f:K_KTG_ID_KIALL_HELY", "", ""}},
    };
    for (const Source &s : sources) {
        const QString from = QString::fromLatin1(s.from[k]);
        if (from.isEmpty())
            continue;
        // The two-character prefix selects the data set and is cut off before the column is read.
        // Storing without overwriting lets a value that is already present survive a repeated call
        // for the same item.
        TDataSet *data = from.startsWith(QLatin1String("f:")) ? head : static_cast<TDataSet *>(items);
        SetPostingValue(QLatin1String(s.entry), PostingFieldText(data, from.mid(2)), false);
    }
    // The cost site falls back to the head's site.
    QString costSite = PostingFieldText(items, QStringLiteral("t_ktg_telephely"));
    if (costSite.isEmpty()) {
        static const char *const sites[] = {"t_bankfej_telephely", "t_egyebfej_telephely",
                                            "t_befej_telephely", "t_ptarfej_telephely",
                                            "t_szlafej_telephely"};
        // The item's own cost site was tried first. For kind B the order is then
        // t_bankfej_telephely in the item row and after that the same column in the head; kind S
        // goes straight to the head.
        costSite = PostingFieldText(kind == QLatin1String("S") ? head : static_cast<TDataSet *>(items),
                                    QLatin1String(sites[k]));
        if (costSite.isEmpty())
            costSite = PostingFieldText(head, QLatin1String(sites[k]));
    }
    SetPostingValue(QStringLiteral("dim31_ktg_telephely"), costSite, false);
    if (kind == QLatin1String("S")) {
        const QString vin = PostingFieldText(items, QStringLiteral("T_GK_ALVAZSZAM"));
        if (!vin.isEmpty()) {
            // The table above has no source for t_gk_alvazszam under kind S, because here the
            // value must first pass the server procedure. The result starts at 0, so a failed call
            // counts as a refusal: the number is left out and the remaining defaults still apply.
            int valid = 0;
            try {
                TZRpcClientDBStoredProc *sp = m->Procedure(QStringLiteral("VALID_GK_VIN"));
                sp->ParamByName(QStringLiteral("palvazszam")) = {QStringLiteral("palvazszam"), ftString,
                                                                 qiro::ParamType::Input, vin};
                sp->ParamByName(QStringLiteral("pcar_id")) = {
                    QStringLiteral("pcar_id"), ftString, qiro::ParamType::Input,
                    PostingFieldText(items, QStringLiteral("t_car_kulsoid"))};
                sp->ParamByName(QStringLiteral("ptelephely")) = {
                    QStringLiteral("ptelephely"), ftString, qiro::ParamType::Input,
                    PostingFieldText(head, QStringLiteral("t_szlafej_telephely"))};
                sp->ParamByName(QStringLiteral("pugyletid")) = {QStringLiteral("pugyletid"), ftString,
                                                                qiro::ParamType::Input, QVariant()};
                sp->ExecProc();
                valid = sp->ParamByName(QStringLiteral("result")).value.toInt();
            } catch (const std::exception &e) {
                Logger->LogObj(qiro::LevelWarning, this, QString::fromUtf8(e.what()));
            }
            if (valid > 0)
                SetPostingValue(QStringLiteral("t_gk_alvazszam"), vin, false);
        }
    }
    g_lastDimKind = kind;
    PostingValues().kind = kind;
    PostingValues().itemId = item;
}

bool TfrmKontirTetel::date_dimensions_valid()
{
    for (const auto &r : dimRecords) {
        // An empty date is accepted and the check stops at the first text that is no day, so the
        // user sees one message at a time.
        if (!r->dateEdit || r->dateEdit->text().trimmed().isEmpty() ||
            dimensionDay(r->dateEdit->text()).isValid())
            continue;
        // The text stays as typed, for the user to put right.
        QString caption = r->label ? r->label->text().trimmed() : QString();
        // The label text was built with ": " at its end and the message adds a colon of its own,
        // so "Name:" is cut back to "Name".
        while (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        AppMessageDlg(FormatB(GetLangText(9520002, QStringLiteral("%s: \"%s\" nem érvényes dátum!")),
                              {caption, r->dateEdit->text().trimmed()}),
                      mtWarning, mbOK);
        // A disabled or hidden input cannot take the focus; the message has already named it.
        if (r->dateEdit->isEnabled() && r->dateEdit->isVisible())
            r->dateEdit->setFocus();
        return false;
    }
    return true;
}

QDateTime TfrmKontirTetel::dimension_line_date(const QDateTime &documentDate) const
{
    for (const auto &r : dimRecords) {
        if (r->dateEdit &&
            r->whereColumn.compare(QLatin1String("dim2_kont_datum"), Qt::CaseInsensitive) == 0) {
            // A blank or unreadable date does not stop the search with an error; the document's
            // date is returned instead. A valid one becomes the start of that day, so the result
            // carries no time of day from the document.
            const QDate day = dimensionDay(r->dateEdit->text());
            if (day.isValid())
                return day.startOfDay();
        }
    }
    return documentDate;
}

bool TfrmKontirTetel::required_dimensions_filled() const
{
    for (const auto &r : dimRecords) {
        // With no row selected a lookup's current text is empty, and that is what fails the check.
        // Which input is missing is not reported, so the message is up to the caller.
        if (r->required && r->lookup && r->lookup->currentText().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool TfrmKontirTetel::copy_dimensions_to_values()
{
    try {
        for (const auto &r : dimRecords) {
            // Overwrites, and passes empty keys on as well, so a selection the user has cleared
            // also disappears from the posting values. Date inputs are not copied here.
            if (r->lookup)
                SetPostingValue(r->whereColumn, DimensionKey(*r), true);
        }
    } catch (const std::exception &e) {
        Logger->LogObj(qiro::LevelError, this, QString::fromUtf8(e.what()));
        AppMessageDlg(GetLangText(9200292, QStringLiteral("Hiba az adatfelvitelben!")), mtError, mbOK);
        return false;
    }
    return true;
}

bool TfrmKontirTetel::save_dimension_values()
{
    TdmKontirozas *m = module();
    struct Ids
    {
        const char *kind, *item, *head;
    };
    // For each document kind, the columns that hold the item id and the document id in a posting
    // row. Kind N has no document column and is identified by the posting itself. A kind missing
    // here leaves kindIds null, which rules out writing to the document's other lines.
    static const Ids ids[] = {
        {"B", "t_btorzs_id", "t_bankfej_id"},       {"E", "t_etorzs_id", "t_egyebfej_id"},
        {"L", "t_betorz_id", "T_befej_id"},         {"N", "kont_id", ""},
        {"P", "t_ptorzs_id", "T_ptarfej_id"},       {"S", "t_sztorzs_id", "t_SZLAFEJ_id"},
        {"V", "k_vegyes_torzsid", "k_vegyes_fejid"}};
    const Ids *kindIds = nullptr;
    for (const Ids &i : ids) {
        if (docKind == QLatin1String(i.kind))
            kindIds = &i;
    }
    try {
        // One statement is sent per dimension, because descriptors may name different target
        // tables. Dimension 1 and the date inputs are left out. The posting must already have its
        // id in kontId, as each statement refers to it.
        for (const auto &r : dimRecords) {
            if (!r->lookup || r->dimId == 1)
                continue;
            auto script = KMMakeQuery(
                m->Session(), {QStringLiteral("select * from %1 where KONT_ID = :pkont").arg(r->whereTable)});
            SetPostingQueryParam(*script, QStringLiteral("pkont"), kontId);
            script->Open();
            // Whether the target table already has a row for this posting decides between update
            // and insert. The same row supplies the item and document ids, which are read before
            // the query is closed.
            const bool found = !script->IsEmpty();
            const QString itemId =
                kindIds ? PostingFieldText(script.get(), QLatin1String(kindIds->item)) : QString();
            QString headId = kindIds && *kindIds->head
                                 ? PostingFieldText(script.get(), QLatin1String(kindIds->head))
                                 : QString();
            if (headId.isEmpty())
                headId = QStringLiteral("0");
            script->Close();
            QString key = DimensionKey(*r);
            // An empty key and "0" are both written as null, so a cleared dimension is stored as
            // missing. The condition for the document's other lines, which looks for null, depends
            // on this.
            const QVariant value = key.isEmpty() || key == QLatin1String("0") ? QVariant() : QVariant(key);
            QStringList sql;
            QVariant vatBase;
            bool setVat = false;
            if (found) {
                const bool vatDim = r->whereColumn == QLatin1String("dim10_K_afakod_id");
                // The VAT base goes along when the account has a VAT mark. For kinds N and S this
                // is limited to the VAT code dimension; for the other kinds any written dimension
                // carries it.
                if ((vatDim || !PostingKindIs(docKind, "NS")) && !account.FKV_AFA.trimmed().isEmpty()) {
                    setVat = true;
                    // The base is chosen in order: 0 for kind N, then the base entered in the
                    // editor, then one derived from the amount and the rate of the chosen VAT
                    // code. A code that is not found counts as rate 0.
                    double base = 0;
                    if (docKind == QLatin1String("N"))
                        base = 0;
                    else if (afa_alap->Value() != 0)
                        base = afa_alap->Value();
                    else if (vatDim && !key.isEmpty()) {
                        auto q = KMMakeQuery(m->Session(),
                                             {QStringLiteral("select k_afakod_erteke from k_afakodok where "
                                                             "k_afakod_id = :pid")});
                        SetPostingQueryParam(*q, QStringLiteral("pid"), key.toInt());
                        q->Open();
                        const double rate = q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
                        q->Close();
                        base = PostingVatBase(meOsszeg->Value(), rate);
                    }
                    vatBase = KMRoundTo(2, base);
                }
                QString text = QStringLiteral("update %1 set ").arg(r->whereTable);
                if (setVat)
                    text += QStringLiteral("kont_afaalap = :pafa, ");
                text += QStringLiteral("%1 = :pval where kont_id = :pkont").arg(r->whereColumn);
                if (ChkDimWriteAll->isChecked() && kindIds) {
                    const QString docColumn = docKind == QLatin1String("N") ? QStringLiteral("kont_id")
                                                                            : QLatin1String(kindIds->head);
                    // With the box ticked, the value also goes to the document's other lines that
                    // have none in this column, while filled ones keep theirs. For kind B the
                    // condition reads "kont_id = :pkont or (t_bankfej_id = :pdoc and dim3_k_ktg_id
                    // is null)". Kind N compares kont_id with its own id and so reaches no further
                    // line.
                    text += QStringLiteral(" or (%1 = :pdoc and %2 is null)").arg(docColumn, r->whereColumn);
                }
                sql << text;
            } else {
                // A target table without a row for this posting gets one holding just the value
                // and the posting id.
                sql << QStringLiteral("insert into %1 (%2, kont_id) values (:pval, :pkont)")
                           .arg(r->whereTable, r->whereColumn);
            }
            r->query->SetSql(sql);
            SetPostingQueryParam(*r->query, QStringLiteral("pval"), value);
            SetPostingQueryParam(*r->query, QStringLiteral("pkont"), kontId);
            SetPostingQueryParam(*r->query, QStringLiteral("pafa"), vatBase);
            SetPostingQueryParam(*r->query, QStringLiteral("pdoc"),
                                 docKind == QLatin1String("N") ? itemId : headId);
            Logger->LogObj(qiro::LevelInfo, this, sql.join(u' '));
            r->query->ExecSQL();
        }
    } catch (const std::exception &e) {
        // The first failure ends the loop, with the dimensions before it already sent. No
        // transaction is opened or rolled back in this method, so the caller has to act on the
        // false result.
        Logger->LogObj(qiro::LevelError, this, QString::fromUtf8(e.what()));
        AppMessageDlg(GetLangText(9200292, QStringLiteral("Hiba az adatfelvitelben!")), mtError, mbOK);
        return false;
    }
    return true;
}

bool TfrmKontirTetel::listindex(QComboBox *lookup, int key, Qt::KeyboardModifiers modifiers)
{
    TDimRecord *r = nullptr;
    for (const auto &d : dimRecords) {
        if (d->lookup == lookup)
            r = d.get();
    }
    // Dimension 1 mirrors the account and must not be changed by keys; it and a box that belongs
    // to no record are reported as not handled.
    if (!r || r->dimId == 1)
        return false;
    // An exact comparison, so Ctrl together with Shift or Alt does not count as copy or paste.
    const bool ctrlOnly = modifiers == Qt::ControlModifier;
    if (key == Qt::Key_Delete) {
        lookup->setCurrentIndex(-1);
        return true;
    }
    if (key == Qt::Key_Left || (key == Qt::Key_Right && !r->name2.isEmpty())) {
        if (r->name2.isEmpty() && key == Qt::Key_Right)
            return false;
        // Both arrow keys do the same thing: they turn the shown parts around and flip the sort
        // tag between 0 and 1, which then selects the column in the order line. A statement
        // without such a line is left as it is.
        r->swapped = !r->swapped;
        r->sortTag = 1 - r->sortTag;
        QStringList sql = r->query->Sql();
        const int line = KMFindOrderLine(sql);
        if (line >= 0 && r->idType != u'D' && !sql.isEmpty()) {
            sql[line] = r->sortTag == 1 ? QStringLiteral(" Order by 2 ") : QStringLiteral(" Order by 1 ");
            r->query->SetSql(sql);
            SetPostingQueryParam(*r->query, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
        }
        // Lists with a statement of their own are fetched again so the new order takes effect.
        // Partner lists come from the shared lookup and are just refilled, with the selected key
        // carried across because the refill clears it.
        if (r->table.compare(QLatin1String("konyvelesi_cimek"), Qt::CaseInsensitive) != 0 && !sql.isEmpty()) {
            try {
                reopenDimensionList(*r);
            } catch (const std::exception &e) {
                Logger->LogObj(qiro::LevelWarning, this, QString::fromUtf8(e.what()));
            }
        } else {
            const QString kept = DimensionKey(*r);
            fillDimensionList(*r);
            SetDimensionKey(*r, kept);
        }
        lookup->hidePopup();
        return true;
    }
    if (ctrlOnly && key == Qt::Key_V) {
        struct Paste
        {
            int dims[2];
            const char *keyColumn, *nameColumn;
        };
        // Per dimension, the column compared with the pasted text and the column holding the key.
        // Two dimensions may share an entry, such as 4 and 31, and a second number of 0 means
        // there is none. The names are in upper case because the stored rows use upper-case names.
        static const Paste pastes[] = {{{3, 29}, "K_KTG_ID", "PARAMS_NAME"},
                                       {{4, 31}, "TELEPHELY", "PARAMS_NAME"},
                                       {{6, 27}, "ID", "PARAMS_NAME"},
                                       {{7, 0}, "K_UGYI_ID", "K_UGYI_NEV"},
                                       {{9, 0}, "KNYVCIM_ID", "KNYVCIM_NEV"},
                                       {{10, 0}, "K_AFAKOD_ID", "PARAMS_NAME"},
                                       {{11, 0}, "K_UGYFTIP_ID", "PARAMS_NAME"},
                                       {{12, 0}, "K_JOGC_ID", "PARAMS_NAME"},
                                       {{13, 0}, "T_GK_UGYLET", "T_GK_UGYLET"},
                                       {{14, 0}, "K_GKMARKA_ID", "PARAMS_NAME"},
                                       {{15, 0}, "K_DOLGTIP_ID", "PARAMS_NAME"},
                                       {{16, 0}, "K_CIKKCS_ID", "PARAMS_NAME"},
                                       {{17, 0}, "K_KESZLTIP_ID", "PARAMS_NAME"},
                                       {{23, 0}, "K_GKKIV_ID", "PARAMS_NAME"},
                                       {{24, 0}, "T_GK_ALVAZSZAM", "T_GK_ALVAZSZAM"},
                                       {{25, 0}, "K_UGYLTIP_ID", "PARAMS_NAME"},
                                       {{26, 0}, "B_KTG_ID", "PARAMS_NAME"},
                                       {{30, 0}, "K_MAIN_GKMARKA_ID", "PARAMS_NAME"},
                                       {{32, 0}, "TAX_TYPE_ID", "PARAMS_NAME"},
                                       {{33, 0}, "INV_TYPE_ID", "PARAMS_NAME"},
                                       {{34, 0}, "PARTNER_GROUP_ID", "PARAMS_NAME"},
                                       {{36, 0}, "TYPE", "PARAMS_NAME"}};
        QString keyColumn, nameColumn;
        for (const Paste &p : pastes) {
            if (p.dims[0] == r->dimId || (p.dims[1] != 0 && p.dims[1] == r->dimId)) {
                keyColumn = QLatin1String(p.keyColumn);
                nameColumn = QLatin1String(p.nameColumn);
            }
        }
        const QString text = QApplication::clipboard()->text();
        // A dimension without an entry swallows the key and changes nothing.
        if (nameColumn.isEmpty())
            return true;
        // The rows of a list share their columns, so the first one shows whether the expected name
        // column was selected at all. If it was not, no row could match, and the user is told so
        // with the text and the column name.
        const QVariantMap first =
            lookup->count() > 0 ? lookup->itemData(0, kRowsRole).toMap() : QVariantMap();
        if (lookup->count() > 0 && !first.contains(nameColumn)) {
            AppMessageDlg(GetLangText(-10302, QStringLiteral("Nincs ilyen szöveg")) + QStringLiteral(" :\n") +
                              text + QStringLiteral("\n( ") + nameColumn + QStringLiteral(" )"),
                          mtWarning, mbOK);
            return true;
        }
        // The pasted text is compared as a value; it never reaches a statement.
        for (int i = 0; i < lookup->count(); ++i) {
            const QVariantMap row = lookup->itemData(i, kRowsRole).toMap();
            // The text must match exactly, letter case and blanks included, and the first matching
            // row is taken. Without a match the current selection stays.
            if (row.value(nameColumn).toString() == text) {
                const QString found = row.value(keyColumn).toString();
                // The list may be keyed by another column than the one in the paste table. When
                // the key is not found among the entries, the matching row's own position is used.
                const int at = lookup->findData(found);
                lookup->setCurrentIndex(at >= 0 ? at : i);
                break;
            }
        }
        return true;
    }
    if (ctrlOnly && key == Qt::Key_C) {
        // Copies the part shown first, without the joint, so after a swap Ctrl+C yields the other
        // part.
        QApplication::clipboard()->setText(textBeforeBar(lookup->currentText()));
        return true;
    }
    return false;
}

void TfrmKontirTetel::knyvcim_bbtnClick()
{
    AccountingPartnerRecord partner;
    TDimRecord *dim = nullptr;
    for (const auto &r : dimRecords) {
        if (r->whereColumn.compare(QLatin1String("DIM9_KNYVCIM_ID"), Qt::CaseInsensitive) == 0)
            dim = r.get();
    }
    // The current choice is handed to the chooser as its starting point. With no selection the
    // record goes in as constructed.
    if (dim && dim->lookup && dim->lookup->currentIndex() >= 0) {
        const QVariantMap row = dim->lookup->currentData(kRowsRole).toMap();
        partner.knyvcim_id = row.value(QStringLiteral("KNYVCIM_ID")).toInt();
        partner.name = row.value(QStringLiteral("KNYVCIM_NEV")).toString().left(80);
    }
    // A cancelled chooser leaves the dimension as it was. The chosen partner must be in the box's
    // list to be shown, since an unknown id clears the selection.
    if (!TAccountingServices::SelectAccountingPartner(this, partner) || !dim)
        return;
    SetDimensionKey(*dim, QString::number(partner.knyvcim_id));
}

void TfrmKontirTetel::k_jogcim_bbtnClick()
{
    TDimRecord *dim = nullptr;
    for (const auto &r : dimRecords) {
        if (r->whereColumn.compare(QLatin1String("DIM12_K_JOGC_ID"), Qt::CaseInsensitive) == 0)
            dim = r.get();
    }
    TAccountingTitleChoice choice;
    choice.owner = this;
    if (dim)
        choice.title.k_jogc_id = DimensionKey(*dim);
    // The side and the title types were determined when the title list was built, so the chooser
    // works under the same limits as the list next to it.
    choice.title.side = titleSide;
    // The title kinds of the document limit the chooser, as they limit the list.
    choice.kind = titleTypes.isEmpty() ? docKind : titleTypes.left(1);
    choice.kindLocked = true;
    // A text that does not match the pattern gives a null date here; unlike the list's query, this
    // path does not fall back to the posting date.
    choice.date = QDateTime::fromString(EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd.")).date();
    if (!TAccountingServices::SelectAccountingTitle(choice) || !dim)
        return;
    SetDimensionKey(*dim, choice.title.k_jogc_id);
}
