/*
 * Supplies the price-list plug-in with list and variant helpers, a text matrix, progress
 * estimates, comparison counts and name texts. A name is made in two halves: a generator object
 * holds ready texts, and a phraser class near the end of the file answers the template's
 * placeholders from that object. RegisterNuxoPhrasers has to run before such a template is
 * formatted, which is why the generators' Name methods call it themselves. The timed action uses
 * the variant node count to guess its number of steps before the real work begins.
 */
#include "plugins/pricelist/core/nuxoutils.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"

#include "base/sessionlocale.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adeuniformat.h"
#include "plugins/pricelist/core/nuxodescribe.h"
#include "plugins/pricelist/core/vchobjects.h"

#include "base/langtext.h"
#include "rpc/rpcsession.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <cmath>
#include <mutex>

namespace nuxo {

using namespace ade;

// Returns the first matching position or -1. With itContains the test is a plain substring search
// in which an empty text matches nothing; otherwise the session's collator decides what counts as
// equal, so an empty text can find an empty item. itUpperCase raises both sides before either
// test.
int IndexOfText(const QString &s, const QStringList &items, int options)
{
    const QString text = (options & itUpperCase) ? s.toUpper() : s;
    const QCollator &collator = qiro::SessionCollator();
    for (int i = 0; i < items.size(); ++i) {
        const QString item = (options & itUpperCase) ? items[i].toUpper() : items[i];
        if (options & itContains) {
            if (!text.isEmpty() && item.contains(text))
                return i;
        } else if (collator.compare(text, item) == 0) {
            return i;
        }
    }
    return -1;
}


ADE_DEFINE_CLASS(TCompareResultBrowser, TADRoot, nullptr)
ADE_DEFINE_CLASS(TXLMotorNameGenerator, TADRoot, nullptr)
ADE_DEFINE_CLASS(TCCNameGenerator, TADRoot, nullptr)
ADE_DEFINE_CLASS(TSessionStorage, TADRoot, nullptr)

int RandomActionId(int from, int to)
{
    // The upper bound of bounded() is exclusive, so the + 1 lets "to" itself be drawn.
    return int(QRandomGenerator::global()->bounded(from, to + 1));
}

namespace {

} // namespace

bool VarHasValue(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

// A QStringList does not count as an array here; the value has to hold a QVariantList. An empty
// list does count.
bool VarIsArrayValue(const QVariant &v)
{
    return VarHasValue(v) && v.typeId() == QMetaType::QVariantList;
}

int VarLow(const QVariant &, int)
{
    return 0;
}

// Dimensions count from 1, and a deeper one is measured on the first element alone, so nested
// lists are taken to be rectangular. For 3 rows of 5 cells, dimension 1 gives 2 and dimension 2
// gives 4. A value that is no array, or an empty list, gives -1.
int VarHigh(const QVariant &v, int dim)
{
    if (!VarIsArrayValue(v))
        return -1;
    const QVariantList list = v.toList();
    if (dim <= 1)
        return int(list.size()) - 1;
    return list.isEmpty() ? -1 : VarHigh(list.first(), dim - 1);
}

// This is a last index, not a count: 3 elements give 2 and an empty list gives -1, while a value
// that is no array gives 0.
int VarLastIndex(const QVariant &v, int dim)
{
    if (!VarIsArrayValue(v))
        return 0;
    return VarHigh(v, dim) - VarLow(v, dim);
}

// An invalid variant becomes a list with the one item. A valid value that is not a list stays as
// it is and the item is not added.
void VarArrayAppend(QVariant &a, const QVariant &item)
{
    if (VarIsArrayValue(a)) {
        QVariantList list = a.toList();
        list << item;
        a = list;
    } else if (!a.isValid()) {
        a = QVariantList{item};
    }
}

// Counts containers as well as leaves, so a list of 2 rows with 3 cells each adds 1 + 2 + 6 = 9.
// The count runs on in n through the recursion, so the caller has to start it at 0; control may be
// null.
void CountVariantNodes(int &n, const QVariant &v, TADActionControl *control)
{
    ++n;
    if (control && n % 100 == 0)
        control->StepTextValue(TTimedActionControl::kCountKind, QString::number(n));
    if (VarIsArrayValue(v))
        for (const QVariant &item : v.toList())
            CountVariantNodes(n, item, control);
}

// Deletes obj and, before it, whatever it reaches through references whose target class is exactly
// cls. These references must form a tree with no target reached twice, because each one found is
// deleted.
void FreeObjectTree(TADObject *obj, const TADClass *cls)
{
    if (!obj)
        return;
    // The targets are gathered first, so that the walk over the fields has ended before anything
    // is deleted.
    QList<TADObject *> targets;
    for (int i = 0; i < obj->Fields().Count(); ++i)
        if (auto *ref = dynamic_cast<TADReference *>(obj->Fields().At(i)))
            if (ref->Target() && ref->TargetClass() == cls)
                targets << ref->Target();
    for (TADObject *t : std::as_const(targets))
        FreeObjectTree(t, cls);
    delete obj;
}

// Spreadsheet letters have no zero digit, hence the c - 1 in each round: column 0 is A, 25 is Z,
// 26 is AA and 701 is ZZ. A negative column gives an empty name.
QString ColumnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// ---- table of cells

void TCustomMatrix::SetSize(int w, int h)
{
    Clear();
    m_width = w;
    m_height = h;
    // With a negative size no cells are made, yet the matrix counts as allocated, so a later cell
    // access throws in Check instead of being ignored.
    if (w >= 0 && h >= 0) {
        // Storage goes by column: the first index is x and the second y, in the texts and the
        // objects alike.
        m_cells.assign(size_t(w), QStringList(h, QString()));
        m_objects.assign(size_t(w), QList<void *>(h, nullptr));
    }
    m_allocated = true;
}

// Width and height keep their last values; it is the flag that makes later cell reads answer empty
// and writes do nothing.
void TCustomMatrix::Clear()
{
    m_cells.clear();
    m_objects.clear();
    m_allocated = false;
}

// Size and attached objects stay, unlike after Clear.
void TCustomMatrix::ClearTexts()
{
    for (QStringList &column : m_cells)
        for (QString &cell : column)
            cell.clear();
}

int TCustomMatrix::Size(int dim) const
{
    return dim == 0 ? m_width : (dim == 1 ? m_height : 0);
}

// Callers test m_allocated first. The last condition looks at the storage itself, since the stored
// width alone does not prove that the column exists.
void TCustomMatrix::Check(int x, int y) const
{
    if (x < 0 || x >= m_width || y < 0 || y >= m_height || size_t(x) >= m_cells.size())
        throw EMatrixError(nullptr,
                           QStringLiteral("CellIndex Out of Bounds!\nCoords: \n  X: %1 Y: %2\nMatrix Size:  W: %3 H: %4")
                               .arg(x)
                               .arg(y)
                               .arg(m_width)
                               .arg(m_height),
                           1);
}

void TCustomMatrix::GetCell(int x, int y, QString &s) const
{
    s.clear();
    if (!m_allocated)
        return;
    Check(x, y);
    s = m_cells[size_t(x)][y];
}

QString TCustomMatrix::Cell(int x, int y) const
{
    QString s;
    GetCell(x, y, s);
    return s;
}

void TCustomMatrix::SetCell(int x, int y, const QString &s)
{
    if (!m_allocated)
        return;
    Check(x, y);
    m_cells[size_t(x)][y] = s;
}

// Just the pointer is kept. Clear and SetSize drop it without deleting the object, so ownership
// stays with the caller.
void TCustomMatrix::SetObject(int x, int y, void *obj)
{
    if (!m_allocated)
        return;
    Check(x, y);
    m_objects[size_t(x)][y] = obj;
}

void *TCustomMatrix::Object(int x, int y) const
{
    if (!m_allocated)
        return nullptr;
    Check(x, y);
    return m_objects[size_t(x)][y];
}

// Looks for an exact, case-sensitive match from fromRow downwards and returns its row. On a miss
// "found" keeps its old value. A start row past the end gives -1, so a caller can continue with
// the last hit + 1 without testing for the final row.
int TCustomMatrix::FindInColumn(const QString &s, int keyColumn, int fromRow, QString &found, int foundColumn) const
{
    if (fromRow < 0 || fromRow >= m_height)
        return -1;
    for (int y = fromRow; y < m_height; ++y) {
        if (Cell(keyColumn, y) == s) {
            found = Cell(foundColumn, y);
            return y;
        }
    }
    return -1;
}

// Borrows the text search and passes the key column as a harmless second column; obj is set on a
// hit and otherwise left alone.
int TCustomMatrix::FindObjectInColumn(const QString &s, int keyColumn, int fromRow, void *&obj, int objColumn) const
{
    QString ignored;
    const int y = FindInColumn(s, keyColumn, fromRow, ignored, keyColumn);
    if (y >= 0)
        obj = Object(objColumn, y);
    return y;
}

// Turns the column storage into a list of rows, so a cell is read as v[y][x], the layout
// LoadFromVariant expects. Without an allocated matrix v is not touched.
void TCustomMatrix::ToVariant(QVariant &v) const
{
    if (!m_allocated)
        return;
    QVariantList rows;
    for (int y = 0; y < m_height; ++y) {
        QVariantList row;
        for (int x = 0; x < m_width; ++x)
            row << m_cells[size_t(x)][y];
        rows << QVariant(row);
    }
    v = rows;
}

// The first row sets the width. A longer row further down makes SetCell throw EMatrixError: with a
// first row of 4 cells, a fifth cell fails at x = 4.
void TCustomMatrix::LoadFromVariant(const QVariant &v, const TConvert &convert)
{
    const QVariantList rows = v.toList();
    const int height = int(rows.size());
    const int width = rows.isEmpty() ? 0 : int(rows.first().toList().size());
    // A matrix that already has the right size is reused, which keeps its attached objects;
    // SetSize would drop them.
    if (!(m_allocated && m_width == width && m_height == height))
        SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        const QVariantList row = rows[y].toList();
        for (int x = 0; x < row.size(); ++x)
            SetCell(x, y, convert ? convert(row[x]) : row[x].toString());
    }
}

// Writes tab-separated lines for reading by eye. The heading carries -1 where the other lines have
// their row number, then column numbers with their letters, such as "0 (A)".
void TCustomMatrix::Dump(const QString &prefix, QStringList &lines) const
{
    QString header = prefix + QStringLiteral("-1\t");
    for (int x = 0; x < m_width; ++x)
        header += QString::number(x) + (x < 255 ? QStringLiteral(" (%1)").arg(ColumnName(x)) : QString()) +
                  QLatin1Char('\t');
    lines << header;
    for (int y = 0; y < m_height; ++y) {
        QString line = prefix + QString::number(y) + QLatin1Char('\t');
        for (int x = 0; x < m_width; ++x)
            line += m_cells[size_t(x)][y] + QLatin1Char('\t');
        lines << line;
    }
}

// ---- timed action

void TTimedActionControl::StartCounted(const QVariant &v, quint32 kind, int every, int msPerStep)
{
    // Counting a large variant takes time itself, so it runs as an action of its own, which is
    // ended before Start opens the real one.
    Begin(kCountKind, RandomActionId(), 1000);
    int n = 0;
    CountVariantNodes(n, v, this);
    // The expected steps are 72 % of the nodes: 1000 nodes give 720.
    const int total = int(std::lround(n * 0.72));
    EndAction();
    Start(total, kind, every, msPerStep);
}

void TTimedActionControl::Start(int total, quint32 kind, int every, int msPerStep)
{
    m_total = total;
    m_kind = kind;
    // Step takes the counter modulo this value and Begin's argument divides by it, so zero or less
    // becomes 1.
    m_every = every > 0 ? every : 1;
    m_msPerStep = msPerStep;
    // Widening before the multiplication keeps a long estimate from overflowing int.
    m_estimateMs = qint64(total) * msPerStep;
    m_counter = 0;
    Begin(kind, RandomActionId(), total / m_every);
}

// The estimate rests on the fixed time per step, not on a clock. With 720 steps of 100 ms, 120
// steps done leave 72000 - 12000 = 60000 ms, shown as 00:01:00. Running past the planned total
// shows zero rather than a negative time.
QString TTimedActionControl::RemainingText() const
{
    const qint64 ms = std::max<qint64>(0, m_estimateMs - qint64(m_counter) * m_msPerStep);
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void TTimedActionControl::Step(TADGUIMessageDetails &details)
{
    ++m_counter;
    // All calls are counted but just each m_every-th is passed on, matching the total / m_every
    // given to Begin: 720 steps with 50 make 14 reports.
    if (m_counter % m_every != 0)
        return;
    details.Text = FormatArgs(GetLangText(1101247, QStringLiteral("Remaining time: %s")), {RemainingText()});
    TADActionControl::Step(details);
}

// ---- comparison counts

void TCompareResultBrowser::Init(TADCompareObject *compare)
{
    CompareObject = compare;
    OldCount = VariantCount = NewCount = EqualCount = 0;
    // Total includes empty children and results not sorted below, so the four counts may add up to
    // less. Without a comparison all figures are 0.
    Total = compare ? compare->ChildCount() : 0;
    for (int i = 0; i < Total; ++i) {
        TADCompareObject *child = compare->Child(i);
        if (!child)
            continue;
        switch (child->Result()) {
        case cmp::Equal:
            ++EqualCount;
            break;
        case cmp::Variant:
            ++VariantCount;
            break;
        case cmp::NotPaired:
            // An unpaired child exists on one side: side value 1 counts as new, 2 as old.
            if (child->Sides() == 1)
                ++NewCount;
            else if (child->Sides() == 2)
                ++OldCount;
            break;
        default:
            break;
        }
    }
}

// ---- name generators

QString TXLMotorNameGenerator::VolumeText(double volume)
{
    // The second decimal counts as it stands (1.598 has 9 there, so it shows as 1.60); the
    // small allowance keeps 1.2 from reading as 1.19.
    const qint64 hundredths = qint64(std::floor(volume * 100 + 1e-9));
    // The two floors show whether a second decimal is present. For 1.598 they are 159 and 15, and
    // 159 differs from 150, so two decimals are printed; for 1.2 they are 120 and 12, so one is
    // enough. 2.0 stays "2.0".
    const qint64 tenths = qint64(std::floor(volume * 10 + 1e-9));
    const bool second = hundredths != tenths * 10;
    return QString::number(volume, 'f', second ? 2 : 1).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Figures are turned into text here because the phraser hands these fields on unchanged.
void TXLMotorNameGenerator::Set(double volume, int force, const QString &note, const QString &transmission,
                                const QString &gear)
{
    Volume = VolumeText(volume);
    Force = QString::number(force);
    Note = note;
    Transmission = transmission;
    Gear = gear;
}

QString TXLMotorNameGenerator::Name(const QString &format)
{
    // The placeholders of the format are answered by TOP_XLMotorNameGenerator, so it has to be
    // registered before formatting.
    RegisterNuxoPhrasers();
    TADEUniversalFormater f;
    return f.FormatWith(format, this);
}

// The wording comes from the language texts, with the English template as fallback. Fill "Red",
// colour "Black" and pattern "Cloth" then give "Red with Black (Cloth)".
QString TCCNameGenerator::Name()
{
    RegisterNuxoPhrasers();
    TADEUniversalFormater f;
    return f.FormatWith(
        GetLangText(kTemplateTextId, QStringLiteral("$(EXTERIOR_FILL) with $(CARPIT_COLOR) ($(CARPIT_PATTERN))")),
        this);
}

// ---- sessions

TSessionStorage *AddSession(TSessionList &list, const QString &service, const QString &system,
                            const QString &session)
{
    auto s = std::make_unique<TSessionStorage>();
    s->ServiceName = service;
    s->SystemName = system;
    s->SessionName = session;
    list.push_back(std::move(s));
    // The list owns the entry. The returned pointer outlives growth of the list, since the entries
    // are held by pointer, but not the entry's removal.
    return list.back().get();
}

TSessionStorage *AddCurrentSession(TSessionList &list, TZRpcClientDBSession *session, const QVariant &serverInfo)
{
    if (!session)
        return nullptr;
    // The session name is read from serverInfo's instance / name; if either level is absent, it
    // ends up empty.
    const QString instance = serverInfo.toMap().value(QStringLiteral("instance")).toMap().value(QStringLiteral("name")).toString();
    return AddSession(list, session->ServerUrl(), session->DatabaseName(), instance);
}

// The match is exact. AddSession does not look for duplicates, so of two entries with the same
// system the earlier one is found.
TSessionStorage *FindBySystem(const TSessionList &list, const QString &name)
{
    for (const auto &s : list)
        if (s->SystemName == name)
            return s.get();
    return nullptr;
}

// ---- describers

namespace {

// Rounds to a whole amount first, halves away from zero: 1234.5 is formatted as 1235.
QString Thousands(double v)
{
    return qiro::AmountText(double(std::llround(v)), 0);
}

QString UpToTwoDecimals(double v)
{
    QString s = QString::number(v, 'f', 2);
    // The test for the point stops the trimming at the whole number: 12.50 becomes 12.5, and
    // 100.00 becomes 100 rather than 1. The local separator goes in afterwards, because the loop
    // looks for a point.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s.replace(QLatin1Char('.'), TFormatSettings::Current().DecimalSeparator);
}

// Names with their caption text ids, all shown.
class TNamedPhraser : public TADObjectPhraser
{
protected:
    // Call it after the base class has defined its names: m_base then marks the first own index,
    // and caption k belongs to name m_base + k. An id of 0 means no caption text of its own.
    void AddNames(std::initializer_list<std::pair<const char *, int>> names)
    {
        m_base = NameCount();
        for (const auto &[name, id] : names) {
            AddName(QString::fromLatin1(name));
            m_captions << id;
        }
    }
    void Describe(TFormatRec &rec) override
    {
        TADObjectPhraser::Describe(rec);
        const int k = rec.Index - m_base;
        if (k >= 0 && k < m_captions.size()) {
            rec.Shown = true;
            if (m_captions[k] > 0)
                rec.Caption = GetLangText(m_captions[k], QString());
        }
    }
    QList<int> m_captions;
};

// Answers the counts gathered by TCompareResultBrowser::Init; its default template puts them into
// one summary line.
class TOP_CompareResultBrowser : public TNamedPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TCompareResultBrowser::StaticClass(); }
    QString DefaultTemplate() const override
    {
        return QStringLiteral("$(RESALL): $(RESEQUAL) E / $(RESVARIANT) V / $(RESNEW) N / $(RESOLD) R");
    }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        AddNames({{"RESALL", 1101229}, {"RESEQUAL", 1101225}, {"RESVARIANT", 1101226}, {"RESNEW", 1101227},
                  {"RESOLD", 1101228}});
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *b = dynamic_cast<TCompareResultBrowser *>(obj);
        // Indexes below m_base are the inherited names and go to the base class whatever the
        // object is. An own name asked of an object of another class gives an empty text.
        if (index < m_base || !b)
            return index < m_base ? TADObjectPhraser::GetValue(obj, index) : QString();
        // The order must follow AddNames above, as the position is the sole link between name and
        // value.
        const int values[] = {b->Total, b->EqualCount, b->VariantCount, b->NewCount, b->OldCount};
        const int k = index - m_base;
        return k < 5 ? QString::number(values[k]) : QString();
    }
};

class TOP_XLMotorNameGenerator : public TNamedPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TXLMotorNameGenerator::StaticClass(); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        AddNames({{"Volume", 0}, {"Force", 0}, {"Note", 0}, {"Transmission", 0}, {"Gear", 0}});
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *g = dynamic_cast<TXLMotorNameGenerator *>(obj);
        if (index < m_base || !g)
            return index < m_base ? TADObjectPhraser::GetValue(obj, index) : QString();
        // Same order as the names in DefineNames; a new name needs its value at the same place and
        // a higher limit below.
        const QString values[] = {g->Volume, g->Force, g->Note, g->Transmission, g->Gear};
        const int k = index - m_base;
        return k < 5 ? values[k] : QString();
    }
};

class TOP_CCNameGenerator : public TNamedPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TCCNameGenerator::StaticClass(); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        AddNames({{"CARPIT_COLOR", 0}, {"CARPIT_PATTERN", 0}, {"EXTERIOR_FILL", 0}});
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *g = dynamic_cast<TCCNameGenerator *>(obj);
        if (index < m_base || !g)
            return index < m_base ? TADObjectPhraser::GetValue(obj, index) : QString();
        // Colour, pattern, fill: the order of DefineNames, not that of the template.
        const QString values[] = {g->CarpetColor, g->CarpetPattern, g->ExteriorFill};
        const int k = index - m_base;
        return k < 3 ? values[k] : QString();
    }
};

class TOP_SessionStorage : public TNamedPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TSessionStorage::StaticClass(); }
    // A system "S1" with session "main" reads "S1 (main)".
    QString DefaultTemplate() const override { return QStringLiteral("$(SYSTEMNAME) ($(SESSIONNAME))"); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        AddNames({{"SYSTEMNAME", 0}, {"SESSIONNAME", 0}, {"SERVICENAME", 0}});
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *s = dynamic_cast<TSessionStorage *>(obj);
        if (index < m_base || !s)
            return index < m_base ? TADObjectPhraser::GetValue(obj, index) : QString();
        const QString values[] = {s->SystemName, s->SessionName, s->ServiceName};
        const int k = index - m_base;
        return k < 3 ? values[k] : QString();
    }
};

class TOP_VchModel : public TOP_ADObject
{
public:
    const TADClass *ObjectClass() const override { return &TVchModel::StaticClass(); }
    QString DefaultTemplate() const override { return QStringLiteral("$(VM_NAME)"); }
    void DefineNames() override
    {
        TOP_ADObject::DefineNames();
        // Taken after the inherited names are in, so it is the index of VM_NAME itself.
        m_own = NameCount();
        AddName(QStringLiteral("VM_NAME"));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        if (index == m_own)
            if (auto *m = dynamic_cast<TVchModel *>(obj))
                return m->Name();
        return index < m_own ? TOP_ADObject::GetValue(obj, index) : QString();
    }

private:
    int m_own = 0;
};

class TOP_Vehicle : public TOP_ADObject
{
public:
    const TADClass *ObjectClass() const override { return &TVehicle::StaticClass(); }
    void DefineNames() override
    {
        TOP_ADObject::DefineNames();
        m_own = NameCount();
        // The positions in this list are a contract: the switch in GetValue and the caption table
        // in Describe use the same numbers, so a name put in the middle shifts both.
        for (const char *n : {"ALLVCHDATA", "BRAND", "MODEL", "MODELYEAR", "TYPE", "DESIGN", "MOTOR", "PRICE_GRS",
                              "PRICE_NET", "PRICE_PRC", "PRICE_REGTAX", "MARGIN_DN"})
            AddName(QString::fromLatin1(n));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *v = dynamic_cast<TVehicle *>(obj);
        if (index < m_own || !v)
            return index < m_own ? TOP_ADObject::GetValue(obj, index) : QString();
        // A reference without a target gives an empty text, so a partly filled vehicle can still
        // be described.
        auto name = [](TADObject *o) { return o ? o->ObjectName().trimmed() : QString(); };
        switch (index - m_own) {
        case 0: return AllVehicleData(v);
        case 1: return name(v->RefByIndex(vch::BRAND)->Target());
        case 2: return name(v->RefByIndex(vch::MODEL)->Target());
        case 3: return name(v->RefByIndex(vch::MODELYEAR)->Target());
        case 4: return name(v->RefByIndex(vch::TYPE)->Target());
        case 5: return name(v->RefByIndex(vch::DESIGN)->Target());
        case 6: return name(v->RefByIndex(vch::MOTOR)->Target());
        case 7: return Thousands(v->GetPrice(vch::PRICE_GRS));
        case 8: return Thousands(v->GetPrice(vch::PRICE_NET));
        case 9: return Thousands(v->GetPrice(vch::PRICE_PRC));
        case 10: return Thousands(v->GetPrice(vch::PRICE_REGTAX));
        // The margin is kept as a percentage already.
        case 11: return QStringLiteral("%1%").arg(MarginFraction(v->GetPrice(vch::MARGIN_DN)) * 100, 0, 'f', 2);
        default: return QString();
        }
    }
    void Describe(TFormatRec &rec) override
    {
        TOP_ADObject::Describe(rec);
        static const int captions[] = {0,       1010194, 1010190, 1010195, 1010193, 1010202,
                                       1010201, 1101236, 1101237, 1101238, 1101309, 1101240};
        const int k = rec.Index - m_own;
        // ALLVCHDATA at position 0 is left out: it gets neither a caption nor the shown mark here.
        if (k >= 1 && k < 12) {
            rec.Shown = true;
            rec.Caption = GetLangText(captions[k], QString());
        }
    }
    static QString AllVehicleData(TVehicle *v)
    {
        // The loop below uses the targets without a null test, so an incomplete vehicle has to
        // leave here.
        if (!v->AllRefsAssigned())
            return QStringLiteral("incomplette object!");
        QString s;
        for (int i : {vch::BRAND, vch::MODEL, vch::TYPE, vch::DESIGN, vch::MOTOR})
            s += v->RefByIndex(i)->Target()->ObjectName().trimmed() + QLatin1Char('\t');
        for (int i = 12; i <= 16; ++i)
            s += UpToTwoDecimals(v->GetPrice(i)) + QLatin1Char('\t');
        // This extra tab leaves an empty field between the vehicle's own data and its features.
        s += QLatin1Char('\t');
        if (TVchFeatures *features = v->Features()) {
            for (int i = 0; i < features->Count(); ++i) {
                TVchAsgFeature *a = features->Item(i);
                s += (a->Feature() ? a->Feature()->Name() : QString()) + QLatin1Char('\t') + a->Kind() +
                     QLatin1Char(' ');
                // Within a feature, blanks separate the kind and the three prices, and a tab
                // closes it. Prices 100, 80.5 and 0 are written as "100 80.5 0 ", with the local
                // decimal separator.
                for (int p = 6; p <= 8; ++p)
                    s += UpToTwoDecimals(a->GetPrice(p)) + QLatin1Char(' ');
                s += QLatin1Char('\t');
            }
        }
        return s;
    }

private:
    int m_own = 0;
};

} // namespace

// May be called before any formatting, from more than one thread: call_once runs the block a
// single time and lets other callers wait until it has finished.
void RegisterNuxoPhrasers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterStandardPhrasers();
        TADObjectPhraser::Register(std::make_unique<TOP_VchModel>());
        RegisterEnvironmentPhrasers();
        TADObjectPhraser::Register(std::make_unique<TOP_CompareResultBrowser>());
        TADObjectPhraser::Register(std::make_unique<TOP_CCNameGenerator>());
        TADObjectPhraser::Register(std::make_unique<TOP_XLMotorNameGenerator>());
        TADObjectPhraser::Register(std::make_unique<TOP_Vehicle>());
        TADObjectPhraser::Register(std::make_unique<TOP_SessionStorage>());
    });
}

} // namespace nuxo
