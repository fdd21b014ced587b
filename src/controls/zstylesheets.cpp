/*
 * Loads a server style set into one shared window and hands its colours, fonts and row height to
 * grids. FillStyleSheets creates the window if needed and calls Fill, which discards the old
 * styles, reads one style per row into a repository that owns them, and places plain pointers to
 * styles 1 to 24 in the sheets. The sheets reach the views through the registries, where the
 * window's constructor puts them. List rows skip the sheets: ApplyGridRowStyle looks its style up
 * in the repository by id. Sheets must be emptied before the styles they point to are freed, and
 * clear_control keeps that order.
 */
#include "controls/zstylesheets.h"

#include "framework/gridlayout.h"
#include "rpc/dataset.h"

#include <QPointer>

namespace {

// Counts the TZcxStyleSheetControl objects alive, so that the last one to go can take the default
// sheets out of the registries.
int zstyleLivingControls = 0;
// Kept outside the window, so the height from the last load outlives FreeStyleSheetsForm.
int zstyleGridRowHeight = 19;
// A QPointer, because the window may be destroyed by other means than FreeStyleSheetsForm; it then
// turns null and StyleSheetsForm makes a new window.
QPointer<Tstyle_sheets_frm> zstyleForm;

// A colour as the server stores it (0x00BBGGRR); the default value and system
// colours (high byte set) mean "leave the default".
QColor zstyleColor(const QVariant &value, bool &ok)
{
    // ok turns false only for a value that is not a number. Null and system colours are readable:
    // they give an invalid QColor with ok true, so the row is kept.
    ok = true;
    if (value.isNull())
        return QColor();
    const qlonglong v = value.toLongLong(&ok);
    if (!ok)
        return QColor();
    if (v < 0 || (v & 0xFF000000LL) != 0)
        return QColor();
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}


} // namespace

// ---------------------------------------------------------------------------------

TZcxStyleSheetControl::TZcxStyleSheetControl(QObject *owner) : QObject(owner)
{
    ++zstyleLivingControls;
}

TZcxStyleSheetControl::~TZcxStyleSheetControl()
{
    // The decrement yields the count before it, so 1 means that this was the last control. While
    // another one lives, the registered sheets stay.
    if (zstyleLivingControls-- == 1) {
        for (TZStyleKind kind : {TZStyleKind::TableView, TZStyleKind::BandedTableView, TZStyleKind::CardView,
                                 TZStyleKind::TreeList})
            TZcxRegisteredStyleSheet::Of(kind).SetStyleSheet(nullptr);
    }
}

int TZcxStyleSheetControl::LivingCount()
{
    return zstyleLivingControls;
}

// Generates a getter and a setter for each kind. The sheet is held by the registry of that kind
// and not by the control, so all instances read and write the same defaults.
#define ZSTYLE_PROPERTY(Name, Kind)                                                                             \
    TcxCustomStyleSheet *TZcxStyleSheetControl::Name() const { return TZcxRegisteredStyleSheet::Of(Kind).StyleSheet(); } \
    void TZcxStyleSheetControl::Set##Name(TcxCustomStyleSheet *sheet) { TZcxRegisteredStyleSheet::Of(Kind).SetStyleSheet(sheet); }
ZSTYLE_PROPERTY(ZcxGridTableViewDefaultStyleSheet, TZStyleKind::TableView)
ZSTYLE_PROPERTY(ZcxGridBandedTableViewDefaultStyleSheet, TZStyleKind::BandedTableView)
ZSTYLE_PROPERTY(ZcxGridCardViewDefaultStyleSheet, TZStyleKind::CardView)
ZSTYLE_PROPERTY(ZcxTreeListDefaultStyleSheet, TZStyleKind::TreeList)
ZSTYLE_PROPERTY(ZcxPivotGridDefaultStyleSheet, TZStyleKind::PivotGrid)
#undef ZSTYLE_PROPERTY

// ---------------------------------------------------------------------------------

Tstyle_sheets_frm::Tstyle_sheets_frm(QWidget *parent) : TZForm(parent)
{
    setObjectName(QStringLiteral("style_sheets_frm"));
    StyleSheetControl = new TZcxStyleSheetControl(this);
    TableViewStyleSheet = new TZcxGridTableViewStyleSheet(this);
    BandedTableViewStyleSheet = new TZcxGridBandedTableViewStyleSheet(this);
    CardViewStyleSheet = new TZcxGridCardViewStyleSheet(this);
    TreeListStyleSheet = new TZcxTreeListStyleSheet(this);
    TableViewStyleSheet->setObjectName(QStringLiteral("TableViewStyleSheet"));
    BandedTableViewStyleSheet->setObjectName(QStringLiteral("BandedTableViewStyleSheet"));
    CardViewStyleSheet->setObjectName(QStringLiteral("CardViewStyleSheet"));
    TreeListStyleSheet->setObjectName(QStringLiteral("TreeListStyleSheet"));
    // From here on the registries hand out sheets that are still empty; Fill puts styles into them
    // later without registering them again.
    StyleSheetControl->SetZcxGridTableViewDefaultStyleSheet(TableViewStyleSheet);
    StyleSheetControl->SetZcxGridBandedTableViewDefaultStyleSheet(BandedTableViewStyleSheet);
    StyleSheetControl->SetZcxGridCardViewDefaultStyleSheet(CardViewStyleSheet);
    StyleSheetControl->SetZcxTreeListDefaultStyleSheet(TreeListStyleSheet);
}

Tstyle_sheets_frm::~Tstyle_sheets_frm()
{
    // The repository is destroyed before the base class deletes the child sheets, so the sheets
    // have to let go of their styles first.
    clear_control();
}

TcxStyle *Tstyle_sheets_frm::RepositoryStyle(int id) const
{
    // Also nullptr between clear_control and the next Fill. After a Fill each id in range has a
    // style object, even one that no row described.
    return id >= 0 && id < StyleCount ? m_repository[size_t(id)].get() : nullptr;
}

void Tstyle_sheets_frm::clear_control()
{
    // The sheets were given plain pointers into the repository, so they are emptied before the
    // styles are deleted below.
    for (TcxCustomStyleSheet *sheet :
         std::initializer_list<TcxCustomStyleSheet *>{TableViewStyleSheet, BandedTableViewStyleSheet, CardViewStyleSheet, TreeListStyleSheet})
        sheet->ClearStyles();
    for (auto &style : m_repository)
        style.reset();
}

// Fills the style field by field and returns false when a column is missing or a colour is not a
// number. It does not stop at the first problem, so on false the style is partly written and the
// caller has to reset it.
bool Tstyle_sheets_frm::record_to_style(TDataSet *dataSet, int position, TcxStyle *style)
{
    // present tells whether the column exists, not whether it holds something: a null in an
    // existing column counts as present.
    const auto value = [&](const char *name, bool &present) {
        const TField *field = dataSet->FindField(QString::fromLatin1(name));
        present = field != nullptr;
        return field ? dataSet->ValueAt(position, field) : QVariant();
    };
    bool present = true;
    bool ok = true;
    bool all = true;
    style->Color = zstyleColor(value("color", present), ok);
    all = all && present && ok;
    style->TextColor = zstyleColor(value("textcolor", present), ok);
    all = all && present && ok;
    // The character set is not used, but its column must exist for the row to count as complete;
    // the same goes for FONTPITCH below.
    value("FONTCHARSET", present);
    all = all && present;
    const QColor fontColor = zstyleColor(value("FONTCOLOR", present), ok);
    all = all && present && ok;
    // textcolor takes precedence; FONTCOLOR steps in only where textcolor leaves the default.
    if (fontColor.isValid() && !style->TextColor.isValid())
        style->TextColor = fontColor;
    const QVariant height = value("FONTHEIGHT", present);
    all = all && present;
    const QString name = value("FONTNAME", present).toString();
    all = all && present;
    value("FONTPITCH", present);
    all = all && present;
    const QVariant size = value("FONTSIZE", present);
    all = all && present;
    QFont font;
    if (!name.isEmpty())
        font.setFamily(name);
    // The sign is dropped, so -13 and 13 both give 13 pixels. Zero or null leaves the font's own
    // size.
    if (!height.isNull() && height.toInt() != 0)
        font.setPixelSize(std::abs(height.toInt()));
    // The size, set last, decides the height.
    if (!size.isNull() && size.toInt() > 0 && size.toInt() < 200)
        font.setPointSize(size.toInt());
    // What counts is whether the field holds text, not what the text says: an empty or null field
    // switches the attribute off. The three attributes below work the same way.
    font.setBold(!value("FONTSTYLEBOLD", present).toString().isEmpty());
    all = all && present;
    font.setItalic(!value("FONTSTYLEITALIC", present).toString().isEmpty());
    all = all && present;
    font.setUnderline(!value("FONTSTYLEUNDERLINE", present).toString().isEmpty());
    all = all && present;
    font.setStrikeOut(!value("FONTSTYLESTRIKEOUT", present).toString().isEmpty());
    all = all && present;
    style->Font = font;
    style->HasFont = true;
    return all;
}

void Tstyle_sheets_frm::Fill(TDataSet *dataSet)
{
    // The height used when the set brings no readable style 2; it equals what the formula at the
    // end gives for 9 points.
    zstyleGridRowHeight = 18;
    clear_control();
    // Created before the checks below, so even a null or closed data set leaves a complete
    // repository of default styles and empty sheets.
    for (auto &style : m_repository)
        style = std::make_unique<TcxStyle>();
    if (!dataSet || !dataSet->Active())
        return;
    const TField *typeField = dataSet->FindField(QStringLiteral("style_type_id"));
    if (!typeField) {
        qiro::grid::LogGridInput(QStringLiteral("Style set ignored: its rows have no style_type_id"));
        return;
    }
    // Ids 1 to 24: the slot of each sheet (banded, table, tree list, card); the table
    // view takes the banded view's slots 1 to 15.
    struct SlotRow
    {
        TcxStyleSlot banded, tree, card;
    };
    // Indexed directly by style id, hence the unused first row. ssSlotCount means that the sheet
    // has no slot for the id: id 5 goes to the filter box of the banded, table and card sheets and
    // not to the tree list.
    static const SlotRow slotRows[25] = {
        {ssSlotCount, ssSlotCount, ssSlotCount},
        {ssBackground, ssBackground, ssBackground},
        {ssContent, ssContent, ssContent},
        {ssContentEven, ssContentEven, ssContentEven},
        {ssContentOdd, ssContentOdd, ssContentOdd},
        {ssFilterBox, ssSlotCount, ssFilterBox},
        {ssInactive, ssInactive, ssInactive},
        {ssIncSearch, ssIncSearch, ssIncSearch},
        {ssSelection, ssSelection, ssSelection},
        {ssFooter, ssFooter, ssSlotCount},
        {ssGroup, ssSlotCount, ssSlotCount},
        {ssGroupByBox, ssSlotCount, ssSlotCount},
        {ssHeader, ssSlotCount, ssSlotCount},
        {ssIndicator, ssIndicator, ssSlotCount},
        {ssNewItemRowInfoText, ssSlotCount, ssSlotCount},
        {ssPreview, ssPreview, ssSlotCount},
        {ssBandBackground, ssBandBackground, ssSlotCount},
        {ssBandHeader, ssBandHeader, ssSlotCount},
        {ssSlotCount, ssBandContent, ssSlotCount},
        {ssSlotCount, ssColumnFooter, ssSlotCount},
        {ssSlotCount, ssColumnHeader, ssSlotCount},
        {ssSlotCount, ssHotTrack, ssSlotCount},
        {ssSlotCount, ssSlotCount, ssCaptionRow},
        {ssSlotCount, ssSlotCount, ssCardBorder},
        {ssSlotCount, ssSlotCount, ssRowCaption},
    };
    for (int row = 0; row < dataSet->RecordCount(); ++row) {
        bool ok = false;
        const int id = dataSet->ValueAt(row, typeField).toInt(&ok);
        if (!ok || id < 0 || id >= StyleCount) {
            qiro::grid::LogGridInput(QStringLiteral("Style row %1 ignored: style type id '%2' is not one of 0 to 162")
                                         .arg(row + 1)
                                         .arg(dataSet->ValueAt(row, typeField).toString()));
            continue;
        }
        // A repeated id writes into the same object, so a later readable row replaces the earlier
        // one, also in the sheets that already point to it.
        TcxStyle *style = m_repository[size_t(id)].get();
        if (!record_to_style(dataSet, row, style)) {
            qiro::grid::LogGridInput(QStringLiteral("Style row %1 (style type id %2) ignored: a value is missing or damaged")
                                         .arg(row + 1)
                                         .arg(id));
            *style = TcxStyle();
            continue;
        }
        // Id 0 and the ids from 25 stay in the repository alone, reached through RepositoryStyle.
        if (id >= 1 && id <= 24) {
            const SlotRow &s = slotRows[id];
            if (s.banded != ssSlotCount) {
                BandedTableViewStyleSheet->SetStyle(s.banded, style);
                // The limit of 15 keeps the band slots of ids 16 and 17 away from the table view,
                // which shares the banded column of the slot table.
                if (id <= 15)
                    TableViewStyleSheet->SetStyle(s.banded, style);
            }
            if (s.tree != ssSlotCount)
                TreeListStyleSheet->SetStyle(s.tree, style);
            if (s.card != ssSlotCount)
                CardViewStyleSheet->SetStyle(s.card, style);
        }
        if (id == 2) {
            // pointSize() is -1 for a font sized in pixels, which ends up at the minimum of 9.
            // Examples: 9 points give 9 + 2 * 4 + 1 = 18, 12 points give 12 + 2 * 6 + 1 = 25.
            const int b = std::max(std::abs(style->Font.pointSize()), 9);
            zstyleGridRowHeight = b + 2 * (b / 2) + 1;
        }
    }
}

Tstyle_sheets_frm *StyleSheetsForm()
{
    if (!zstyleForm)
        zstyleForm = new Tstyle_sheets_frm;
    return zstyleForm;
}

Tstyle_sheets_frm *ExistingStyleSheetsForm()
{
    return zstyleForm;
}

void FreeStyleSheetsForm()
{
    // Without a window this deletes a null pointer, which does nothing. The QPointer clears
    // itself, so a later StyleSheetsForm starts afresh.
    delete zstyleForm.data();
}

void FillStyleSheets(TDataSet *dataSet)
{
    StyleSheetsForm()->Fill(dataSet);
}

void ApplyGridRowStyle(QColor &textColor, QColor &brushColor, int styleId, bool selected, bool focused)
{
    // Takes an existing window and never creates one: before the first load both colours simply
    // stay as the caller set them.
    Tstyle_sheets_frm *form = ExistingStyleSheetsForm();
    if (!form)
        return;
    // focused matters only for a selected row. With styleId 30 a plain row takes style 30, a
    // selected one 31 with focus and 32 without. An id out of range changes nothing.
    const TcxStyle *style = form->RepositoryStyle(selected ? styleId + (focused ? 1 : 2) : styleId);
    if (!style)
        return;
    if (style->TextColor.isValid())
        textColor = style->TextColor;
    if (style->Color.isValid())
        brushColor = style->Color;
}

int GridRowHeight()
{
    return zstyleGridRowHeight;
}
