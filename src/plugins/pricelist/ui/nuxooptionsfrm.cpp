/*
 * Builds the options window in code and moves values between its controls and a TZAOptions object
 * that it points to but does not own. SetOptions stores the pointer and LoadControls fills the
 * tabs from it; OK runs SaveControls, which writes the controls back and throws EOptionError when
 * the motor-name format is bad. Some actions do not wait for OK: resetting to defaults, editing a
 * sort order, changing the language and finding a transit template pass through to the options
 * object at once. Cancel does not take these back, so the caller must work on a copy if it wants
 * to drop them. The template grid shows bare file names, and the full paths are put together again
 * from the template folder on saving.
 */
#include "plugins/pricelist/ui/nuxooptionsfrm.h"

#include "base/langtext.h"
#include "plugins/pricelist/ui/nuxouitext.h"
#include "controls/zdialogs.h"
#include "controls/zduallist.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "plugins/pricelist/core/difflistpaint.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/vchsort.h"
#include "plugins/pricelist/ui/nuxoaboutfrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nuxo {

namespace {

// Row 0 of the template grid holds the titles, rows 1 to 20 the numbered templates and row 21 the
// transit template. Loops over numbered templates therefore run from 1 to below kTransitRow, and
// kTransitRow has to stay the last row, kGridRows - 1.
constexpr int kGridRows = 22;
constexpr int kTransitRow = 21;

// The parent owns the box. The caller must add boxes in the order they should appear, since each
// one goes to the end of the layout.
QCheckBox *Check(QWidget *parent, QLayout *layout, const char *name, int id, const char *text)
{
    auto *box = new QCheckBox(UiText(id, text), parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

// An empty path gives an empty name, so a template that is not set shows as a blank cell.
QString FilePart(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

const std::array<const char *, 5> TZAOptionsFrm::kMotorFields = {"VOLUME", "FORCE", "NOTE", "TRANSMISSION", "GEAR"};

// Each channel fills one byte and alpha is dropped. Red 255, green 128, blue 0 gives 255 + 128 *
// 256 = 33023, or 0x0080FF.
quint32 TColorOfColor(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

TZAFont ZAFontOf(const QFont &font, quint32 color)
{
    TZAFont f;
    f.Face = font.family();
    // Qt reports a point size of -1 for a font sized in pixels; the default size of a new TZAFont
    // is kept then, so no negative size reaches the options.
    f.Size = font.pointSize() > 0 ? font.pointSize() : f.Size;
    f.Color = color;
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    return f;
}

// ---- colour panel

TZAColorPanel::TZAColorPanel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Without this a label does not fill its background, and the Window colour set in Repaint
    // would not show.
    setAutoFillBackground(true);
    setMinimumSize(90, 28);
    // Makes a right click arrive as the customContextMenuRequested signal, which the options
    // window connects to its shared menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    Repaint();
}

void TZAColorPanel::SetColor(quint32 color)
{
    m_color = color;
    Repaint();
}

void TZAColorPanel::SetZAFont(const TZAFont &font)
{
    m_font = font;
    Repaint();
}

void TZAColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Counts as a click only if the left button is let go inside the panel, so the user can press,
    // drag out and release to change their mind.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Shows the stored values on the label itself: m_color as the background, the font's own colour as
// the text. Both setters and the constructor end here, so the panel is a live sample of what
// SaveControls will later read from it.
void TZAColorPanel::Repaint()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorOfValue(m_color));
    p.setColor(QPalette::WindowText, ColorOfValue(m_font.Color));
    setPalette(p);
    setFont(m_font.ToFont());
}

// ---- window

TZAOptionsFrm::TZAOptionsFrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZAOptionsFrm"));
    setWindowTitle(UiText(1100040, "Beállítások"));
    // CustomizeWindowHint switches off the default title bar buttons, so only the hints named here
    // apply: a title and a minimise button, with no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    auto *root = new QVBoxLayout(this);
    auto *heading = new QLabel(UiText(1101268, "Sablon beállítások"), this);
    heading->setObjectName(QStringLiteral("HeadingLbl"));
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    root->addWidget(heading);
    m_pgc = new QTabWidget(this);
    m_pgc->setObjectName(QStringLiteral("pgc"));
    m_pgc->setUsesScrollButtons(false);
    root->addWidget(m_pgc, 1);

    // Excel source
    {
        auto *page = new QWidget(m_pgc);
        page->setObjectName(QStringLiteral("XLPage"));
        auto *v = new QVBoxLayout(page);
        m_xl = MakeDirPair(page, v, QStringLiteral("XL"));
        m_oneClickOpen = Check(page, v, "OHOneClickOpen", 1101255, "Megnyitás egy kattintással");
        auto *group = new QGroupBox(UiText(9605006, "Motor név formátum"), page);
        auto *g = new QGridLayout(group);
        m_motorFormat = new QLineEdit(group);
        m_motorFormat->setObjectName(QStringLiteral("XLMotorNameFormatEdit"));
        g->addWidget(m_motorFormat, 0, 0, 1, 6);
        // Must keep the order of kMotorFields: button i takes its caption from here and inserts
        // the field name at the same index there. Index 3, for example, is the caption for
        // TRANSMISSION.
        static const std::array<std::pair<int, const char *>, 5> fieldTexts = {{
            {1101012, "Hengerűrtartalom"}, {1101013, "Teljesítmény"}, {1101014, "Megjegyzés"},
            {1101015, "Váltó"}, {1101016, "Hajtás"}}};
        for (int i = 0; i < 5; ++i) {
            auto *b = new QPushButton(UiText(fieldTexts[size_t(i)].first, fieldTexts[size_t(i)].second), group);
            b->setObjectName(QStringLiteral("XLMotorNameField%1Btn").arg(i + 1));
            b->setAutoDefault(false);
            // The index is captured by value, because the loop variable is gone by the time the
            // button is clicked.
            connect(b, &QPushButton::clicked, this, [this, i] { InsertMotorField(i); });
            g->addWidget(b, 1, i);
        }
        auto *def = new QPushButton(UiText(1101076, "Alapértelmezett"), group);
        def->setObjectName(QStringLiteral("XLMotorNameDefaultBtn"));
        def->setAutoDefault(false);
        connect(def, &QPushButton::clicked, this,
                [this] { m_motorFormat->setText(QString::fromLatin1(kDefaultMotorFormat)); });
        g->addWidget(def, 1, 5);
        g->addWidget(new QLabel(UiText(1101077, "Minta: "), group), 2, 0);
        m_preview = new QLabel(group);
        m_preview->setObjectName(QStringLiteral("PreviewLbl"));
        g->addWidget(m_preview, 2, 1, 1, 5);
        // Connected after m_preview exists, since the check writes its result there. Typing, the
        // field buttons and the default button all change the text, so they all refresh the
        // preview through this one connection.
        connect(m_motorFormat, &QLineEdit::textChanged, this, [this] { ValidateMotorNameFormat(); });
        v->addWidget(group);
        v->addStretch(1);
        m_pgc->addTab(page, UiText(1100043, "Excel adatforrás"));
    }
    // Difference list
    {
        auto *page = new QWidget(m_pgc);
        page->setObjectName(QStringLiteral("DLPage"));
        auto *v = new QVBoxLayout(page);
        m_dl = MakeDirPair(page, v, QStringLiteral("DL"));
        m_autoShowDif = Check(page, v, "DLAutoShowDifForm", 1101256, "Differencia ablak automatikus megjelenítése");
        m_showEqualFeatures = Check(page, v, "DLShowEqualFeaturesChk", 1100049, "Egyező felszereltségek mutatása");
        m_showEqualTypes = Check(page, v, "DLShowEqualTypesChk", 1100048, "Egyező típusok mutatása");
        v->addStretch(1);
        m_pgc->addTab(page, UiText(1100044, "Differencia lista"));
    }
    // Colours of the difference list
    {
        auto *page = new QWidget(m_pgc);
        page->setObjectName(QStringLiteral("DLColorPage"));
        auto *g = new QGridLayout(page);
        // The position in this list is the category number, which is also the index into m_panels
        // and the argument of GetColor, GetFont and their setters. Reordering the names would tie
        // a panel's object name to another category.
        static const std::array<const char *, dlCategoryCount> names = {
            "DLColHeadPanel", "DLColHrmPanel", "DLColVarPanel", "DLColNewPanel", "DLColOldPanel",
            "DLColFeatHrmPanel", "DLColFeatVarPanel", "DLColFeatNewPanel", "DLColFeatOldPanel"};
        static const std::array<std::pair<int, const char *>, 4> kinds = {{
            {9605007, "Egyező"}, {9605008, "Eltérő"}, {9605009, "Új"}, {9605010, "Régi"}}};
        const QString typeText = UiText(1100053, "típus");
        const QString featText = UiText(1100054, "extra");
        const QString hint = UiText(9605001, "Kattintson jobb gombal a színbeállítások megváltoztatásához.");
        // One menu serves all panels. Its actions read m_popupPanel when they are triggered, not
        // now, so they act on the panel that was right-clicked last.
        m_panelMenu = new QMenu(this);
        m_panelMenu->setObjectName(QStringLiteral("FontColorEditMenu"));
        QAction *bg = m_panelMenu->addAction(UiText(9605002, "Háttérszín Módosítása"));
        bg->setObjectName(QStringLiteral("BGColorItem"));
        QAction *fontItem = m_panelMenu->addAction(UiText(9605003, "Betűtípus Módosítása"));
        fontItem->setObjectName(QStringLiteral("FontItem"));
        connect(bg, &QAction::triggered, this, [this] { ChangeColor(m_popupPanel); });
        connect(fontItem, &QAction::triggered, this, [this] { ChangeFont(m_popupPanel); });
        for (int i = 0; i < dlCategoryCount; ++i) {
            QString text;
            if (i == dlHeader)
                text = UiText(9605004, "Fejléc");
            else
                text = (i < dlEqualFeature ? typeText : featText);
            auto *panel = new TZAColorPanel(text, page);
            panel->setObjectName(QString::fromLatin1(names[size_t(i)]));
            panel->setToolTip(hint);
            // A left click goes straight to the font dialog; the background colour is reached
            // through the right-click menu.
            connect(panel, &TZAColorPanel::clicked, this, [this, panel] { ChangeFont(panel); });
            connect(panel, &QWidget::customContextMenuRequested, this,
                    [this, panel](const QPoint &pos) { ShowPanelMenu(panel, pos); });
            m_panels[size_t(i)] = panel;
            if (i == dlHeader) {
                g->addWidget(panel, 0, 1, 1, 2);
            } else {
                // Leaves out the header and wraps the remaining categories into rows of four
                // kinds. Category 2 gives kind 1 and so grid row 2; category 6 also gives kind 1
                // and lands in the same row.
                const int kind = (i - 1) % 4;
                const int col = i < dlEqualFeature ? 1 : 2;
                // The row caption is added with the type panel only, so the feature panel of the
                // same kind shares it instead of adding a second one.
                if (col == 1)
                    g->addWidget(new QLabel(UiText(kinds[size_t(kind)].first, kinds[size_t(kind)].second), page), kind + 1, 0);
                g->addWidget(panel, kind + 1, col);
            }
        }
        // The panels use rows 0 to 4; the empty row 5 takes the spare height and keeps them
        // together at the top.
        g->setRowStretch(5, 1);
        m_pgc->addTab(page, UiText(1100055, "Differencia lista színek"));
    }
    // Retail price list
    {
        auto *page = new QWidget(m_pgc);
        page->setObjectName(QStringLiteral("PLPage"));
        auto *v = new QVBoxLayout(page);
        m_pl = MakeDirPair(page, v, QStringLiteral("PL"));
        auto *trow = new QHBoxLayout;
        trow->addWidget(new QLabel(UiText(9605005, "Sablonok könyvtára:"), page));
        m_ptDir = new TZDirectoryEdit(page);
        m_ptDir->setObjectName(QStringLiteral("PTDirEdit"));
        trow->addWidget(m_ptDir, 1);
        auto *search = new QPushButton(UiText(1101269, "Keresés"), page);
        search->setObjectName(QStringLiteral("PTSearchBtn"));
        search->setAutoDefault(false);
        connect(search, &QPushButton::clicked, this, [this] { SearchTemplates(); });
        trow->addWidget(search);
        v->addLayout(trow);
        m_ptGrid = new QTableWidget(kGridRows, 2, page);
        m_ptGrid->setObjectName(QStringLiteral("PTNameGrid"));
        // The cells are for display: names come from the options or from a folder search, not from
        // typing.
        m_ptGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_ptGrid->horizontalHeader()->hide();
        m_ptGrid->verticalHeader()->hide();
        m_ptGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        m_ptGrid->verticalHeader()->setDefaultSectionSize(20);
        // A new QTableWidget has no items, and item() returns null for such a cell. Filling each
        // cell here lets the rest of the class use item() without checking.
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < 2; ++c)
                m_ptGrid->setItem(r, c, new QTableWidgetItem);
        v->addWidget(m_ptGrid, 1);
        auto *sorts = new QGroupBox(UiText(1101075, "Sorrend beállítások"), page);
        auto *sh = new QHBoxLayout(sorts);
        auto *sortBtn = new QPushButton(UiText(1101067, "Árlista sorrend"), sorts);
        sortBtn->setObjectName(QStringLiteral("SortOrderBtn"));
        sortBtn->setAutoDefault(false);
        connect(sortBtn, &QPushButton::clicked, this, [this] { EditSortOrder(0); });
        auto *transitBtn = new QPushButton(UiText(1101072, "Transit árlista sorrend"), sorts);
        transitBtn->setObjectName(QStringLiteral("SortOrderTransitBtn"));
        transitBtn->setAutoDefault(false);
        connect(transitBtn, &QPushButton::clicked, this, [this] { EditSortOrder(1); });
        sh->addWidget(sortBtn);
        sh->addWidget(transitBtn);
        v->addWidget(sorts);
        m_pgc->addTab(page, UiText(1101272, "Kisker árlista"));
    }
    // Storing and comparing
    {
        auto *page = new QWidget(m_pgc);
        page->setObjectName(QStringLiteral("FNPage"));
        auto *v = new QVBoxLayout(page);
        m_deleteInvalid = Check(page, v, "FNDeleteInvalidDataChk", 1100072, "Régi adatok törlése érvényesítéskor");
        m_checkModelYear = Check(page, v, "CPCheckModelYear", 1101307, "Modellév ellenőrzése");
        v->addStretch(1);
        m_pgc->addTab(page, UiText(1100070, "Véglegesítés és Összehasonlítás"));
    }
    // Other
    {
        auto *page = new QWidget(m_pgc);
        page->setObjectName(QStringLiteral("OHPage"));
        auto *v = new QVBoxLayout(page);
        m_showHelp = Check(page, v, "OHShowHelpChk", 1100067, "Segítség cimkék mutatása");
        m_langGroup = new QGroupBox(UiText(1100042, "Nyelv Beállítások "), page);
        m_langGroup->setObjectName(QStringLiteral("OHLangGroup"));
        auto *lg = new QGridLayout(m_langGroup);
        lg->addWidget(new QLabel(UiText(1100068, "Aktuális nyelv:"), m_langGroup), 0, 0);
        m_langName = new QLabel(m_langGroup);
        m_langName->setObjectName(QStringLiteral("OHLangName"));
        lg->addWidget(m_langName, 0, 1);
        auto *langBtn = new QPushButton(UiText(1100042, "Nyelv beállítások"), m_langGroup);
        langBtn->setObjectName(QStringLiteral("OHLangChangeBtn"));
        langBtn->setAutoDefault(false);
        // The language change gets the options object directly and does not wait for OK. The
        // language name and the grid titles are then read again, as both were filled with text in
        // the previous language.
        connect(langBtn, &QPushButton::clicked, this, [this] {
            LangComm().ChangeLanguage(m_options);
            QString name;
            LangComm().GetLanguageName(name);
            m_langName->setText(name);
            SetGridTitles();
        });
        lg->addWidget(langBtn, 1, 0, 1, 2);
        v->addWidget(m_langGroup);
        m_noLangChange = new QLabel(UiText(1100163, "A nyelvi beállítások itt nem módosíthatók."), page);
        m_noLangChange->setObjectName(QStringLiteral("NoLangChangeLbl"));
        v->addWidget(m_noLangChange);
        v->addStretch(1);
        m_pgc->addTab(page, UiText(1100065, "Egyéb"));
    }

    auto *buttons = new QHBoxLayout;
    auto *about = new QPushButton(UiText(1101273, "Névjegy"), this);
    about->setObjectName(QStringLiteral("AboutBtn"));
    about->setAutoDefault(false);
    connect(about, &QPushButton::clicked, this, [this] {
        TZAAboutFrm window(this);
        window.exec();
    });
    auto *defaults = new QPushButton(UiText(1100041, "Alapbeállítás"), this);
    defaults->setObjectName(QStringLiteral("DefaultsBtn"));
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, [this] { DefaultsBtnClick(); });
    auto *ok = new QPushButton(GetLangText(-102, QStringLiteral("OK"), true), this);
    ok->setObjectName(QStringLiteral("OkBtn"));
    // OK alone is the default button. The other push buttons made here turn autoDefault off,
    // because a QDialog would otherwise let a focused one take over the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    auto *cancel = new QPushButton(GetLangText(-103, QStringLiteral("Mégsem"), true), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(about);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    SetGridTitles();
    resize(640, 560);
    FinishCreate();
}

// Builds the choice between remembering the last folder and using a fixed one. The prefix keeps
// the object names of the three pairs apart: "XL" gives XLLastDirChk, XLWorkDirChk and
// XLWorkDirEdit.
TZAOptionsFrm::DirPair TZAOptionsFrm::MakeDirPair(QWidget *page, QBoxLayout *layout, const QString &prefix)
{
    DirPair pair;
    pair.Last = new QRadioButton(UiText(1100045, "Az utoljára használt könyvtár elmentése"), page);
    pair.Last->setObjectName(prefix + QStringLiteral("LastDirChk"));
    pair.Work = new QRadioButton(UiText(1100046, "Munkakönyvtár megadása"), page);
    pair.Work->setObjectName(prefix + QStringLiteral("WorkDirChk"));
    pair.Edit = new TZDirectoryEdit(page);
    pair.Edit->setObjectName(prefix + QStringLiteral("WorkDirEdit"));
    auto *group = new QButtonGroup(page);
    group->addButton(pair.Last);
    group->addButton(pair.Work);
    // Watching one button is enough, because in an exclusive group a switch between the two
    // toggles both. The pair is captured by value: it holds just three pointers, and the local
    // variable ends with this method.
    connect(pair.Last, &QRadioButton::toggled, this, [this, pair] { DirChkClick(pair); });
    // Neither button is checked yet, so this starts the folder field disabled; LoadDirPair sets
    // the real state later.
    DirChkClick(pair);
    layout->addWidget(pair.Last);
    auto *row = new QHBoxLayout;
    row->addWidget(pair.Work);
    row->addWidget(pair.Edit, 1);
    layout->addLayout(row);
    return pair;
}

void TZAOptionsFrm::DirChkClick(const DirPair &pair)
{
    // The folder is typed only when a fixed work folder is used; the last folder is remembered.
    const bool work = pair.Work->isChecked();
    // A disabled field keeps its text, so the folder is still there when the user switches back to
    // the fixed one.
    pair.Edit->setEnabled(work);
    QPalette p = pair.Edit->palette();
    // Both colours come from the window's palette, not from the field's own, whose Base colour
    // this method overwrites. The normal colour can therefore be restored after the field was
    // greyed.
    p.setColor(QPalette::Base, work ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    pair.Edit->setPalette(p);
}

void TZAOptionsFrm::LoadDirPair(const DirPair &pair, bool useWorkDir, const QString &dir)
{
    // A button in an exclusive group cannot simply be unchecked, so the first choice is set and
    // the second then replaces it if needed. This gives the right state whatever was checked
    // before, also when the values are loaded again.
    pair.Last->setChecked(true);
    if (useWorkDir)
        pair.Work->setChecked(true);
    DirChkClick(pair);
    // The folder is filled in even when the last used one is to be remembered, since SaveControls
    // writes this text back in both cases.
    pair.Edit->setText(dir);
}

// Writes the titles into row 0, which stands in for the hidden header. It needs the grid items to
// exist and can be called again at will, as it is after a language change.
void TZAOptionsFrm::SetGridTitles()
{
    m_ptGrid->item(0, 0)->setText(UiText(1101270, "Fájl név"));
    m_ptGrid->item(0, 1)->setText(UiText(1101271, "Típusszám"));
    for (int c = 0; c < 2; ++c) {
        QFont f = m_ptGrid->item(0, c)->font();
        f.setBold(true);
        m_ptGrid->item(0, c)->setFont(f);
        m_ptGrid->item(0, c)->setBackground(palette().color(QPalette::Button));
    }
}

// The object must outlive its use here, since the window keeps just the pointer. With null the
// controls stay as they are, and saving, resetting and sort editing do nothing.
void TZAOptionsFrm::SetOptions(TZAOptions *options)
{
    m_options = options;
    LoadControls();
}

// Overwrites whatever the controls hold, so edits not yet saved are lost. It runs on SetOptions
// and again after a reset to defaults.
void TZAOptionsFrm::LoadControls()
{
    if (!m_options)
        return;
    TZAOptions &o = *m_options;
    LoadDirPair(m_xl, o.XLUseWorkDir, o.XLDir);
    LoadDirPair(m_dl, o.DLUseWorkDir, o.DLDir);
    LoadDirPair(m_pl, o.PLUseWorkDir, o.PLWorkDir);
    m_motorFormat->setText(o.XLMotorNameFormat);
    // Called explicitly because setText sends no textChanged when the text is the same. An empty
    // format loaded into the still empty field would otherwise leave the preview without its error
    // text.
    ValidateMotorNameFormat();
    m_oneClickOpen->setChecked(o.OHOneClickOpen);
    m_autoShowDif->setChecked(o.DLAutoShowDifForm);
    m_showEqualFeatures->setChecked(o.DLShowEqualFeatures);
    m_showEqualTypes->setChecked(o.DLShowEqualTypes);
    m_deleteInvalid->setChecked(o.FNDeleteInvalidData);
    m_checkModelYear->setChecked(o.CPCheckModelYear);
    m_showHelp->setChecked(o.OHShowHelp);
    for (int i = 0; i < dlCategoryCount; ++i) {
        m_panels[size_t(i)]->SetColor(o.GetColor(i));
        // GetFont may return null; the panel then keeps the font it has.
        if (const TZAFont *f = o.GetFont(i))
            m_panels[size_t(i)]->SetZAFont(*f);
    }
    m_ptDir->setText(o.PTWorkDir);
    for (int row = 1; row < kTransitRow; ++row) {
        QString name;
        // Rows from PTNameCount on are not asked for and stay blank. With a count of 11, rows 1 to
        // 10 are read and rows 11 to 20 are cleared.
        if (row < o.PTNameCount())
            o.GetPTName(row, name);
        m_ptGrid->item(row, 0)->setText(FilePart(name));
        m_ptGrid->item(row, 1)->setText(QString::number(row));
    }
    QString transit;
    // Index -1 stands for the transit template, here and in SetPTName; the numbered ones start at
    // 1.
    o.GetPTName(-1, transit);
    m_ptGrid->item(kTransitRow, 0)->setText(FilePart(transit));
    m_ptGrid->item(kTransitRow, 1)->setText(QStringLiteral("Transit"));
    QString language;
    LangComm().GetLanguageName(language);
    m_langName->setText(language);
    // Language kind 0 means that the language cannot be changed here: the group is disabled and
    // the note below it appears instead.
    const bool changeable = LangComm().LanguageKind() != 0;
    m_langGroup->setEnabled(changeable);
    m_noLangChange->setVisible(!changeable);
}

// Tries the format out on a made-up engine and shows the resulting name, so the user sees the
// effect at once. Returns false for a blank format or when building the name throws; the preview
// then shows the error text in red. SaveControls uses the same check to refuse the format.
bool TZAOptionsFrm::ValidateMotorNameFormat()
{
    const QString text = m_motorFormat->text();
    auto bad = [this] {
        m_preview->setText(UiText(1101078, "Hibás formátum"));
        m_preview->setStyleSheet(QStringLiteral("color: red"));
        return false;
    };
    if (text.trimmed().isEmpty())
        return bad();
    try {
        TXLMotorNameGenerator sample;
        sample.Volume = QStringLiteral("1.6");
        sample.Force = QStringLiteral("92");
        sample.Note = QStringLiteral("TDCi");
        sample.Transmission = QStringLiteral("M5");
        sample.Gear = QStringLiteral("FWD");
        m_preview->setText(sample.Name(text));
        // Removes the red left over from an earlier bad format.
        m_preview->setStyleSheet(QString());
        return true;
    } catch (...) {
        return bad();
    }
}

// Puts the field in place of the selection, or at the cursor if nothing is selected. With the text
// "AB", the cursor at 1 and index 1, the result is "A$(FORCE)B" with the cursor at 1 + 8 = 9. The
// index must be 0 to 4, as it is not checked.
void TZAOptionsFrm::InsertMotorField(int index)
{
    const QString text = m_motorFormat->text();
    int start = m_motorFormat->cursorPosition();
    int length = 0;
    if (m_motorFormat->hasSelectedText()) {
        start = m_motorFormat->selectionStart();
        length = m_motorFormat->selectedText().size();
    }
    const QString field = QStringLiteral("$(") + QString::fromLatin1(kMotorFields[size_t(index)]) + QLatin1Char(')');
    m_motorFormat->setText(text.left(start) + field + text.mid(start + length, 1000));
    // setText moves the cursor to the end, so it is put back right behind the new field; several
    // fields can then be inserted in a row.
    m_motorFormat->setCursorPosition(int(start + field.size()));
}

// Writes in a fixed order and stops at a bad motor-name format. By then the Excel folder settings
// are already stored, while the values below are still the old ones; a later successful OK writes
// everything again.
void TZAOptionsFrm::SaveControls()
{
    if (!m_options)
        return;
    TZAOptions &o = *m_options;
    o.XLUseWorkDir = m_xl.Work->isChecked();
    o.SetXLDir(m_xl.Edit->text());
    // Checked before the format is stored, so a bad one does not reach the options. The exception
    // carries the edit field, which lets OkBtnClick lead the user to it.
    if (!ValidateMotorNameFormat())
        throw EOptionError(UiText(1101078, "Hibás formátum"), m_motorFormat);
    o.XLMotorNameFormat = m_motorFormat->text();
    o.DLUseWorkDir = m_dl.Work->isChecked();
    o.SetDLDir(m_dl.Edit->text());
    o.DLShowEqualFeatures = m_showEqualFeatures->isChecked();
    o.DLShowEqualTypes = m_showEqualTypes->isChecked();
    o.DLAutoShowDifForm = m_autoShowDif->isChecked();
    for (int i = 0; i < dlCategoryCount; ++i) {
        o.SetColor(i, m_panels[size_t(i)]->Color());
        o.SetFont(i, m_panels[size_t(i)]->ZAFont());
    }
    o.PLUseWorkDir = m_pl.Work->isChecked();
    o.SetPLWorkDir(m_pl.Edit->text());
    // Must come before the template names, which are prefixed with o.PTWorkDir below. The
    // delimiter matters because folder and name are joined with nothing in between.
    o.SetPTWorkDir(WithPathDelimiter(m_ptDir->text()));
    for (int row = 1; row < kTransitRow; ++row) {
        const QString name = m_ptGrid->item(row, 0)->text();
        // A blank row writes nothing, so the name stored under that number stays as it was.
        if (!name.isEmpty())
            o.SetPTName(row, o.PTWorkDir + name);
    }
    const QString transit = m_ptGrid->item(kTransitRow, 0)->text();
    if (!transit.isEmpty())
        o.SetPTName(-1, o.PTWorkDir + transit);
    o.FNDeleteInvalidData = m_deleteInvalid->isChecked();
    o.CPCheckModelYear = m_checkModelYear->isChecked();
    o.OHShowHelp = m_showHelp->isChecked();
    o.OHOneClickOpen = m_oneClickOpen->isChecked();
}

// Closes the window only after everything has been saved. On an EOptionError it brings up the
// control at fault, shows the message and stays open; other exceptions pass through.
void TZAOptionsFrm::OkBtnClick()
{
    try {
        SaveControls();
    } catch (const EOptionError &e) {
        // Climbs from the control to the tab page that contains it, since indexOf gives -1 for
        // anything that is not a page. For the format field the group box gives -1, then its
        // parent, the Excel page, gives 0. The page is switched before the focus is set, because a
        // control on a hidden page cannot show it.
        for (QWidget *w = e.Control; w; w = w->parentWidget()) {
            const int page = m_pgc->indexOf(w);
            if (page >= 0) {
                m_pgc->setCurrentIndex(page);
                break;
            }
        }
        if (e.Control)
            e.Control->setFocus();
        AppMessageDlg(e.Message(), mtError, mbOK);
        setResult(0);
        return;
    }
    accept();
}

void TZAOptionsFrm::DefaultsBtnClick()
{
    if (!m_options)
        return;
    if (AppMessageDlg(UiText(1100135, "Valóban visszaállítja az alapbeállításokat?"), mtWarning,
                      TMsgDlgButtons(mbYes | mbNo)) != mrYes)
        return;
    // Changes the options object right away, before OK; the reload then makes the controls match
    // it.
    m_options->SetDefaults();
    LoadControls();
}

// popup returns without waiting for a choice, so the panel has to be remembered in a member until
// an action is triggered. The position arrives in panel coordinates, while the menu needs screen
// coordinates.
void TZAOptionsFrm::ShowPanelMenu(TZAColorPanel *panel, const QPoint &pos)
{
    m_popupPanel = panel;
    m_panelMenu->popup(panel->mapToGlobal(pos));
}

void TZAOptionsFrm::ChangeFont(TZAColorPanel *target)
{
    // The target is null if the menu action is triggered before any panel was right-clicked, and
    // m_popupPanel also turns null when its panel is destroyed.
    if (!target)
        return;
    TZFontDialog dialog(target->ZAFont().ToFont(), this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The font dialog has no colour to return, so the panel's present text colour is passed on.
    // Cancelling leaves the panel untouched.
    if (dialog.exec() == QDialog::Accepted)
        target->SetZAFont(ZAFontOf(dialog.selectedFont(), target->ZAFont().Color));
}

// Sets the background only; the text colour belongs to the font and stays. The new value lives in
// the panel until SaveControls stores it.
void TZAOptionsFrm::ChangeColor(TZAColorPanel *target)
{
    if (!target)
        return;
    TZColorDialog dialog(ColorOfValue(target->Color()), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        target->SetColor(TColorOfColor(dialog.selectedColor()));
}

// Looks in the folder now typed in the field, saved or not, for files with the fixed template
// names. A numbered row gets the name if the file exists and is cleared if not; these names reach
// the options only through SaveControls.
void TZAOptionsFrm::SearchTemplates()
{
    const QString folder = WithPathDelimiter(m_ptDir->text());
    auto fileOf = [&folder](const QString &part) {
        return folder + QString::fromLatin1(kTemplateFormat).arg(part);
    };
    for (int n = 1; n < kTransitRow; ++n) {
        m_ptGrid->item(n, 1)->setText(QString::number(n));
        // The number is padded to two digits, so row 7 looks for ZPLTemplate_07_typ.xlt and row 12
        // for ZPLTemplate_12_typ.xlt.
        const QString file = fileOf(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        m_ptGrid->item(n, 0)->setText(QFileInfo::exists(file) ? FilePart(file) : QString());
    }
    const QString transit = fileOf(QStringLiteral("T"));
    // Unlike the numbered rows, a transit template that is found goes into the options at once,
    // with its full path. If none is found, the row and the stored name stay as they are.
    if (QFileInfo::exists(transit)) {
        if (m_options)
            m_options->SetPTName(-1, transit);
        m_ptGrid->item(kTransitRow, 0)->setText(FilePart(transit));
        m_ptGrid->item(kTransitRow, 1)->setText(QStringLiteral("Transit"));
    }
}

void TZAOptionsFrm::EditSortOrder(int kind)
{
    if (!m_options)
        return;
    // Any kind other than 1 is treated as the normal order. The utility fills the dialog from the
    // current order, reads the user's choice back and turns it into the text that the options
    // store.
    std::unique_ptr<TVehicleSortUtility> sort = m_options->CreateSortUtility(kind == 1 ? 1 : 0);
    TZDualListDialog dialog(this);
    dialog.SetName(QStringLiteral("PLSortOrderDld"));
    dialog.Title = UiText(1101073, "Árlista sorrend");
    dialog.Label1Caption()->SetDefCaption(UiText(1101068, "Választható mezők"));
    dialog.Label2Caption()->SetDefCaption(UiText(1101069, "Sorrend"));
    sort->FillDialog(&dialog);
    // Leaving on cancel before ReadDialog keeps the stored order; after a confirmed dialog it is
    // replaced immediately, without waiting for OK in this window.
    if (!dialog.Execute())
        return;
    sort->ReadDialog(&dialog);
    if (kind == 1)
        m_options->PTSortOrderTransit = sort->OptionText();
    else
        m_options->SetPTSortOrder(sort->OptionText());
}

} // namespace nuxo
