/*
 * Shows a print layout as a page of stacked rows with labels and edits it by mouse, toolbars and a
 * context menu. Load fetches the layout and SetLayout installs it; the page widget forwards
 * painting and mouse events to the form, where PagePress selects, PageMove drags and PageRelease
 * snaps to the grid. Most toolbar handlers change labels through forSelectedLabels. Selections are
 * positions in the row and label lists, and m_quiet mutes control signals while values are being
 * shown. Edits stay in memory, with the save button's enabled state as the changed flag, until
 * Save sends them to the server.
 */
#include "documents/formats/reporteditor.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/formats/formatdialogs.h"
#include "documents/output/reportpreview.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/reportunits.h"
#include "documents/report/textmeasure.h"
#include "shell/datamod.h"
#include "shell/sharedprogress.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width in pixels of the grip zone along a label's left, right and bottom sides. PagePress picks
// the drag mode with it and PageMove the matching cursor, so the two agree through this one value.
constexpr int kEdge = 4;

QColor reColor(quint32 c)
{
    return qiro::report::ColorRefToQColor(c);
}

// Kinds 'C' and 'V' are measured and drawn as text. Font name and style changes are limited to
// 'C', so of the font controls a 'V' label follows the size box alone.
bool reIsText(const Tlabelproperty &l)
{
    return l.kind == QLatin1Char('C') || l.kind == QLatin1Char('V');
}

// A line label stores no direction; its longer side decides. 100 wide and 2 high is horizontal,
// while equal sides count as vertical, the same comparison that drawRow makes.
bool reHorizontalLine(const Tlabelproperty &l)
{
    return l.kind == QLatin1Char('L') && l.height < l.width;
}

// Flags go to the server procedures as 'y' or as a null value, not as 'n'.
QVariant reFlag(bool on)
{
    return on ? QVariant(QStringLiteral("y")) : QVariant();
}

// An edit with its up-down: the arrows report the step alone (the up-downs of the label's
// left and top move every selected label by it), typing sets the value.
class TReStepSpin : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;
    // When set, an arrow step is handed over as a signed distance and the handler has to update
    // the box. With labels at left 10 and 50, one step up gives 11 and 51, where setting a common
    // value would put both at the same place.
    std::function<void(int)> onStep;
    void stepBy(int steps) override
    {
        if (onStep)
            onStep(steps * singleStep());
        else
            QSpinBox::stepBy(steps);
    }
};

} // namespace

// --- The page -------------------------------------------------------------------------

TReportEditorPage::TReportEditorPage(TRiportEditorForm *editor) : QWidget(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("Image1"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

QSize TReportEditorPage::sizeHint() const
{
    return QSize(m_editor->PageWidth(), m_editor->PageHeight());
}

void TReportEditorPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_editor->DrawPage(p);
}

void TReportEditorPage::mousePressEvent(QMouseEvent *e)
{
    // The last argument marks a real mouse press, which may start a drag. The form also calls
    // PagePress itself, with false, to select by position.
    m_editor->PagePress(e->position().toPoint(), e->modifiers(), true);
}

void TReportEditorPage::mouseMoveEvent(QMouseEvent *e)
{
    m_editor->PageMove(e->position().toPoint(), e->modifiers());
}

void TReportEditorPage::mouseReleaseEvent(QMouseEvent *e)
{
    m_editor->PageRelease(e->position().toPoint(), e->button(), e->modifiers());
}

// --- The editor -----------------------------------------------------------------------

TRiportEditorForm::TRiportEditorForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("RiportEditorForm"));
    setWindowTitle(QStringLiteral("RiportEditorForm"));
    support = Tdata_mod::Instance() && Tdata_mod::Instance()->HasSupportLevel1Role(false);
    EnsureBizFormModul();
    buildToolbars();
    FinishCreate();
}

TRiportEditorForm::~TRiportEditorForm() = default;

void TRiportEditorForm::buildToolbars()
{
    auto tool = [this](const char *name, const QString &text, bool checkable = false) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setCheckable(checkable);
        return b;
    };
    auto spin = [this](const char *name, int min, int max) -> QSpinBox * {
        // EditCimkeX and labeltop have to be TReStepSpin objects because they are cast to that
        // type further down to receive their onStep handlers. Renaming one of them means changing
        // this test as well.
        QSpinBox *s = QLatin1String(name) == QLatin1String("EditCimkeX") || QLatin1String(name) == QLatin1String("labeltop")
                          ? new TReStepSpin(this)
                          : new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setRange(min, max);
        // Holds valueChanged back until typing is finished. Otherwise typing 120 would apply 1, 12
        // and 120 to the selected labels in turn.
        s->setKeyboardTracking(false);
        return s;
    };
    SBtnSave = tool("SBtnSave", QStringLiteral("Mentés"));
    UpDownNewLine = tool("UpDownNewLine", QStringLiteral("+sor"));
    SBtnLineDel = tool("SBtnLineDel", QStringLiteral("-sor"));
    SBtnsormas = tool("SBtnsormas", QStringLiteral("Sor másolás"));
    SBtnLineColor = tool("SBtnLineColor", QStringLiteral("Sorszín"));
    SBtnCimkeColor = tool("SBtnCimkeColor", QStringLiteral("Cimkeszín"));
    SBtnFontType = tool("SBtnFontType", QStringLiteral("Betű"));
    UpDown_label_next = tool("UpDown_label_next", QStringLiteral("▲"));
    UpDown_label_prev = tool("UpDown_label_prev", QStringLiteral("▼"));
    UpDown_label_next->setToolTip(QStringLiteral("előző/következő cimke"));
    UpDown_label_prev->setToolTip(QStringLiteral("előző/következő cimke"));
    Sormagassag = spin("Sormagassag", 0, 10000);
    SBtnNewCimke = tool("SBtnNewCimke", QStringLiteral("+cimke"));
    SBtnCimkeDel = tool("SBtnCimkeDel", QStringLiteral("-cimke"));
    labeltop = spin("labeltop", -10000, 100000);
    labelHeight = spin("labelHeight", 0, 10000);
    GridButton = tool("GridButton", QStringLiteral("20"), true);
    GridButton->setFixedWidth(30);
    GridButton->setToolTip(QStringLiteral("Grid OFF"));
    UpDownGrid = spin("UpDownGrid", 1, 1000);
    UpDownGrid->setValue(20);
    sblapdob = tool("sblapdob", QStringLiteral("Lapdobás"), true);
    spFooter = tool("spFooter", QStringLiteral("Lábléc"), true);
    SpeedButton14 = tool("SpeedButton14", QStringLiteral("Előnézet"));
    FontName = new QComboBox(this);
    FontName->setObjectName(QStringLiteral("FontName"));
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    families.sort();
    FontName->addItems(families);
    FontSize = spin("FontSize", 1, 200);
    FontSize->setFixedWidth(40 + 20);
    SBtnBold = tool("SBtnBold", QStringLiteral("B"), true);
    SBtnItalic = tool("SBtnItalic", QStringLiteral("I"), true);
    SBtnUnderline = tool("SBtnUnderline", QStringLiteral("U"), true);
    SBtnStrike = tool("SBtnStrike", QStringLiteral("S"), true);
    wwsp = tool("wwsp", QStringLiteral("Tördel"), true);
    auto_size = tool("auto_size", QStringLiteral("Auto"), true);
    Balraigazit = tool("Balraigazit", QStringLiteral("Bal"), true);
    Kozepreigazit = tool("Kozepreigazit", QStringLiteral("Közép"), true);
    Jobbraigazit = tool("Jobbraigazit", QStringLiteral("Jobb"), true);
    Feligazit = tool("Feligazit", QStringLiteral("Fent"), true);
    Fkozepreigazit = tool("Fkozepreigazit", QStringLiteral("F.közép"), true);
    Leigazit = tool("Leigazit", QStringLiteral("Lent"), true);
    for (int i = 0; i < 4; ++i)
        frameButtons[i] = tool(QStringLiteral("frame%1").arg(i).toLatin1().constData(), QString::number(i), true);
    SbtnFullframe = tool("SbtnFullframe", QStringLiteral("[ ]"), true);
    SbtnFullframe->setChecked(true);
    EditCimkeX = spin("EditCimkeX", -10000, 10000);
    EditCimkeW = spin("EditCimkeW", 0, 10000);
    dbc_sorok = new QComboBox(this);
    dbc_sorok->setObjectName(QStringLiteral("dbc_sorok"));
    dbc_sorok->setMaxVisibleItems(12);

    auto *bar1 = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{SBtnSave, UpDownNewLine, SBtnLineDel, SBtnsormas, SBtnLineColor,
                                                       Sormagassag,
                                                       SBtnNewCimke, SBtnCimkeDel, labeltop, labelHeight, GridButton,
                                                       UpDownGrid, sblapdob, spFooter, SpeedButton14})
        bar1->addWidget(w);
    bar1->addStretch(1);
    auto *bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("Cimke ->"), this));
    for (QWidget *w : std::initializer_list<QWidget *>{SBtnFontType, FontName, FontSize, SBtnBold, SBtnItalic, SBtnUnderline,
                                                       SBtnStrike, wwsp, auto_size, Balraigazit, Kozepreigazit,
                                                       Jobbraigazit, Feligazit, Fkozepreigazit, Leigazit})
        bar2->addWidget(w);
    for (QToolButton *b : frameButtons)
        bar2->addWidget(b);
    bar2->addWidget(SbtnFullframe);
    bar2->addWidget(SBtnCimkeColor);
    bar2->addWidget(EditCimkeX);
    bar2->addWidget(EditCimkeW);
    bar2->addStretch(1);
    auto *bar3 = new QHBoxLayout;
    bar3->addWidget(dbc_sorok);
    bar3->addWidget(UpDown_label_next);
    bar3->addWidget(UpDown_label_prev);
    bar3->addStretch(1);

    Image1 = new TReportEditorPage(this);
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidget(Image1);
    // A focused scroll area would handle the arrow and page keys itself. With no focus here or on
    // the page, those keys can reach the form's keyPressEvent.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar1);
    layout->addLayout(bar2);
    layout->addLayout(bar3);
    layout->addWidget(scroll, 1);

    PopupMenu1 = new QMenu(this);
    mi_modify = PopupMenu1->addAction(QStringLiteral("Cimke módosítása"), this, [this] { ModifyLabel(); });
    mi_delete_label = PopupMenu1->addAction(QStringLiteral("Cimke törlés"), this, [this] { DeleteLabels(false); });
    mi_frame = PopupMenu1->addMenu(QStringLiteral("Keret vastagság"));
    mi_frame->setObjectName(QStringLiteral("mi_frame"));
    mi_frame->addAction(QStringLiteral("Nincs"), this, [this] { SetFrameWidth(0); });
    for (int i = 1; i <= 3; ++i)
        mi_frame->addAction(QString::number(i), this, [this, i] { SetFrameWidth(i); });
    PopupMenu1->addSeparator();
    mi_delete_row = PopupMenu1->addAction(QStringLiteral("Sor törlése"), this, [this] { DeleteRow(); });
    mi_row_before = PopupMenu1->addAction(QStringLiteral("Uj sor, sor elé"), this, [this] { InsertRow(false); });
    mi_row_after = PopupMenu1->addAction(QStringLiteral("Uj sor, sor után"), this, [this] { InsertRow(true); });
    mi_new_label = PopupMenu1->addAction(QStringLiteral("Uj cimke"), this, [this] { NewLabel(); });

    connect(SBtnSave, &QToolButton::clicked, this, [this] { Save(); });
    connect(SBtnLineColor, &QToolButton::clicked, this, [this] { ChooseRowColour(); });
    connect(SBtnCimkeColor, &QToolButton::clicked, this, [this] { ChooseLabelColour(); });
    connect(SBtnFontType, &QToolButton::clicked, this, [this] { ChooseFont(); });
    connect(UpDown_label_next, &QToolButton::clicked, this, [this] { StepLabel(1); });
    connect(UpDown_label_prev, &QToolButton::clicked, this, [this] { StepLabel(-1); });
    UpDownNewLine->installEventFilter(this);
    // Tracking lets eventFilter see moves without a pressed button, so the tooltip can name the
    // half of the button under the mouse.
    UpDownNewLine->setMouseTracking(true);
    // The arrows of the left and top edits move every selected label by the step.
    static_cast<TReStepSpin *>(EditCimkeX)->onStep = [this](int d) {
        forSelectedLabels([d](Tlabelproperty &l) { l.left += d; });
        // The box did not change its own value for an arrow step, so the properties are shown
        // again to bring it to the current label's new position.
        if (Tlabelproperty *l = CurrentLabel())
            showLabelProperties(*l, true);
    };
    static_cast<TReStepSpin *>(labeltop)->onStep = [this](int d) {
        forSelectedLabels([d](Tlabelproperty &l) { l.top += d; });
        if (Tlabelproperty *l = CurrentLabel())
            showLabelProperties(*l, true);
    };
    connect(SBtnNewCimke, &QToolButton::clicked, this, [this] { NewLabel(); });
    connect(SBtnCimkeDel, &QToolButton::clicked, this, [this] { DeleteLabels(false); });
    connect(SBtnLineDel, &QToolButton::clicked, this, [this] { DeleteRow(); });
    connect(SBtnsormas, &QToolButton::clicked, this, [this] { CopyRow(); });
    connect(UpDownNewLine, &QToolButton::clicked, this, [this] {
        // A press in the upper half inserts above the selected row, one in the lower half below
        // it: on a button 24 high, y 5 gives above and y 18 below. With -1, the value restored
        // after a click, the row goes below, so a click from the keyboard is not decided by an
        // earlier mouse press.
        InsertRow(!(m_insertPressY >= 0 && m_insertPressY < UpDownNewLine->height() / 2));
        m_insertPressY = -1;
    });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { Preview(); });
    connect(GridButton, &QToolButton::toggled, this,
            [this](bool on) { GridButton->setToolTip(on ? QStringLiteral("Grid ON") : QStringLiteral("Grid OFF")); });
    connect(UpDownGrid, &QSpinBox::valueChanged, this, [this](int v) { GridButton->setText(QString::number(v)); });
    // The codes are the ones drawRow tests: 0 left, 1 right and 2 centred. For the vertical
    // direction below they are 1 top, 2 bottom and 5 middle.
    auto setAlign = [this](int a) {
        forSelectedLabels([a](Tlabelproperty &l) { l.alignment = quint8(a); });
    };
    connect(Balraigazit, &QToolButton::clicked, this, [setAlign] { setAlign(0); });
    connect(Jobbraigazit, &QToolButton::clicked, this, [setAlign] { setAlign(1); });
    connect(Kozepreigazit, &QToolButton::clicked, this, [setAlign] { setAlign(2); });
    auto setVAlign = [this](int a) {
        forSelectedLabels([a](Tlabelproperty &l) { l.vertAlignment = quint8(a); });
    };
    connect(Feligazit, &QToolButton::clicked, this, [setVAlign] { setVAlign(1); });
    connect(Leigazit, &QToolButton::clicked, this, [setVAlign] { setVAlign(2); });
    connect(Fkozepreigazit, &QToolButton::clicked, this, [setVAlign] { setVAlign(5); });
    for (int i = 0; i < 4; ++i)
        connect(frameButtons[i], &QToolButton::clicked, this, [this, i] { SetFrameWidth(i); });
    // The sign of frameWidth stores the style of the frame and its absolute value the thickness: a
    // positive width frames the whole label, a negative one just the height of a text. The button
    // turns 3 into -3 and back, and 0 stays 0.
    connect(SbtnFullframe, &QToolButton::clicked, this, [this](bool down) {
        forSelectedLabels([down](Tlabelproperty &l) { l.frameWidth = down ? std::abs(l.frameWidth) : -std::abs(l.frameWidth); });
    });
    connect(wwsp, &QToolButton::clicked, this, [this](bool on) { forSelectedLabels([on](Tlabelproperty &l) { l.wordWrap = on; }); });
    connect(auto_size, &QToolButton::clicked, this, [this](bool on) { forSelectedLabels([on](Tlabelproperty &l) { l.autoSize = on; }); });
    // m_quiet is set while showLabelProperties fills the controls. Without the test, showing one
    // label's values would write them back to the whole selection and mark the layout as changed.
    connect(EditCimkeX, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_quiet)
            forSelectedLabels([v](Tlabelproperty &l) { l.left = v; });
    });
    connect(EditCimkeW, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_quiet)
            forSelectedLabels([v](Tlabelproperty &l) { l.width = v; });
    });
    connect(labeltop, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_quiet)
            forSelectedLabels([v](Tlabelproperty &l) { l.top = v; });
    });
    connect(labelHeight, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_quiet)
            forSelectedLabels([v](Tlabelproperty &l) { l.height = v; });
    });
    connect(Sormagassag, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_quiet || rowSelection.isEmpty())
            return;
        int lastRow = rowSelection.last();
        // The old bottom edge has to be read before the height changes, as it decides which labels
        // lie below. With one selected row from 0 to 20 raised to 30, Restack moves the next row
        // to 30 and the loop moves a label there from 25 to 35, so it keeps its distance from the
        // start of its row. Restack moves rows without their labels.
        const int oldBottom = Rows()[lastRow].start + Rows()[lastRow].height;
        const int change = v - Rows()[lastRow].height;
        for (int r : rowSelection)
            Rows()[r].height = v;
        Restack();
        for (TSorProperty &row : Rows())
            for (Tlabelproperty &l : row.items)
                if (l.top >= oldBottom)
                    l.top += change;
        SetChanged();
        Image1->updateGeometry();
        Image1->resize(Image1->sizeHint());
        Image1->update();
    });
    connect(sblapdob, &QToolButton::clicked, this, [this] {
        if (rowSelection.isEmpty())
            return;
        // attribute holds a single value, so setting 1 replaces 2 and the other way round, and a
        // second click returns to 0. With several rows selected, the one added last is changed.
        TSorProperty &row = Rows()[rowSelection.last()];
        row.attribute = row.attribute == 1 ? 0 : 1;
        SetChanged();
        Image1->update();
    });
    connect(spFooter, &QToolButton::clicked, this, [this] {
        if (rowSelection.isEmpty())
            return;
        TSorProperty &row = Rows()[rowSelection.last()];
        row.attribute = row.attribute == 2 ? 0 : 2;
        SetChanged();
        Image1->update();
    });
    // textActivated is emitted for a choice by the user and not for setCurrentText or
    // setCurrentIndex, so this handler needs no m_quiet test.
    connect(FontName, &QComboBox::textActivated, this, [this](const QString &name) {
        forSelectedLabels([this, name](Tlabelproperty &l) {
            if (l.kind == QLatin1Char('C')) {
                l.font.name = name;
                remeasure(l);
            }
        });
        Restack();
    });
    connect(FontSize, &QSpinBox::valueChanged, this, [this](int size) {
        if (m_quiet)
            return;
        // The size is set on other kinds as well, because drawRow uses font.size as the pen width
        // of a line label; measuring again makes sense for text alone.
        forSelectedLabels([this, size](Tlabelproperty &l) {
            l.font.size = size;
            if (reIsText(l))
                remeasure(l);
        });
    });
    // Ties a button to one bool of LabelFont through a pointer to member, so the four style
    // buttons share one handler. The style can change the width of the text, hence the new
    // measurement.
    auto style = [this](QToolButton *b, bool LabelFont::*member) {
        connect(b, &QToolButton::clicked, this, [this, member](bool on) {
            forSelectedLabels([this, member, on](Tlabelproperty &l) {
                if (l.kind == QLatin1Char('C')) {
                    l.font.*member = on;
                    remeasure(l);
                }
            });
            Restack();
        });
    };
    style(SBtnBold, &LabelFont::bold);
    style(SBtnItalic, &LabelFont::italic);
    style(SBtnUnderline, &LabelFont::underline);
    style(SBtnStrike, &LabelFont::strikeout);
    connect(dbc_sorok, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_quiet || index < 0 || index >= Rows().size())
            return;
        scroll->verticalScrollBar()->setValue(Rows()[index].start);
        // The point lies one pixel below the row's start because PagePress tests start < y
        // strictly and would miss the row on its first pixel. Passing false keeps this simulated
        // press from starting a drag.
        PagePress(QPoint(1, Rows()[index].start + 1), Qt::NoModifier, false);
    });
}

bool TRiportEditorForm::Changed() const
{
    // The button's enabled state is the record of unsaved edits, so switching it elsewhere would
    // also change whether closing the window asks a question.
    return SBtnSave->isEnabled();
}

void TRiportEditorForm::SetChanged()
{
    SBtnSave->setEnabled(true);
}

// Leaves 300 pixels free under the last row: a last row starting at 400 with height 20 makes the
// page 720 high. The row starts must be up to date before the page is resized from this.
int TRiportEditorForm::PageHeight() const
{
    if (m_layout.rows.isEmpty())
        return 300;
    const TSorProperty &last = m_layout.rows.last();
    return last.start + last.height + 300;
}

// Returns false when the form module or the data module is missing or the layout has no rows, and
// ShowReportEditor then does not open the window. The layout is built in a local object and passed
// through addcontrolstoband before SetLayout copies it, so a failed load leaves m_layout
// untouched.
bool TRiportEditorForm::Load(int formLangId_, const QString &title_)
{
    formLangId = formLangId_;
    title = title_;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureBizFormModul() || !dm)
        return false;
    Tbiz_form_modul *m = Tbiz_form_modul::Instance();
    Tbizform layout(dm->GetAppSession(), m->Resources(), formLangId, dm->CurrentBrandId(), dm->OwnSiteId(),
                    dm->LoggedUserData().id, true);
    if (layout.rows.isEmpty())
        return false;
    m->addcontrolstoband(layout);
    SetLayout(layout);
    return true;
}

// Installs a copy of the layout, numbers the rows from 0 and resets the current row, the current
// label, the drag and the changed flag. The toolbar buttons for inserting, copying and deleting
// rows are visible with the support role. The page is resized after m_layout is in place, because
// its height is computed from the last row.
void TRiportEditorForm::SetLayout(const Tbizform &layout)
{
    m_layout = layout;
    for (int i = 0; i < m_layout.rows.size(); ++i)
        m_layout.rows[i].index = i;
    currentRow = currentLabel = -1;
    dragMode = dmNone;
    SBtnSave->setEnabled(false);
    SBtnLineDel->setVisible(support);
    SBtnsormas->setVisible(support);
    UpDownNewLine->setVisible(support);
    if (QScreen *screen = QApplication::primaryScreen())
        resize(std::max(900, m_pageWidth + 80), screen->availableGeometry().height() - 40);
    Image1->resize(Image1->sizeHint());
    refillRowPicker();
    Image1->update();
}

// Clearing and adding items changes the index of the combo box, and its handler would scroll and
// select rows, so m_quiet covers the whole refill. The index ends at -1 and stays there until
// PagePress hits a row.
void TRiportEditorForm::refillRowPicker()
{
    m_quiet = true;
    dbc_sorok->clear();
    for (const TSorProperty &row : Rows())
        dbc_sorok->addItem(row.name, row.formsId);
    dbc_sorok->setCurrentIndex(-1);
    m_quiet = false;
}

// Both positions are checked against the present layout, so -1 or a position past the end gives
// null. The pointer leads into the row's label list and must not be kept across an insertion or
// removal.
Tlabelproperty *TRiportEditorForm::CurrentLabel()
{
    if (currentRow < 0 || currentRow >= Rows().size() || currentLabel < 0 ||
        currentLabel >= Rows()[currentRow].items.size())
        return nullptr;
    return &Rows()[currentRow].items[currentLabel];
}

// Moves the sides inwards for thick frames, since a pen is centred on the line it draws. For x 10,
// width 100 and a frame of 3, the inner variant puts the left side at 11 and the right at 109;
// with a frame of 0 or 1 they are at 10 and 110. QPoint(1, 1) is subtracted because a QRect built
// from two points includes its bottom-right point.
QRect TRiportEditorForm::LabelFrameRect(int x, int y, bool inner, int frameWidth, int height, int width)
{
    const int w = std::abs(frameWidth);
    const int r = x + width, b = y + height;
    if (w == 0 || (w == 1 && inner))
        return QRect(QPoint(x, y), QPoint(r + 1, b + 1) - QPoint(1, 1));
    if (inner) {
        const int i = w == 1 ? 0 : w / 2;
        return QRect(QPoint(x + i, y + i), QPoint(r - (w - 1) / 2 + 1, b - (w - 1) / 2 + 1) - QPoint(1, 1));
    }
    return QRect(QPoint(x + w, y + w), QPoint(r - w + 1, b - w + 1) - QPoint(1, 1));
}

void TRiportEditorForm::DrawPage(QPainter &p)
{
    p.fillRect(QRect(0, 0, m_pageWidth, PageHeight()), Qt::white);
    for (int i = 0; i < Rows().size(); ++i)
        drawRow(p, Rows()[i], i);
    // The dotted outline is drawn after the rows, as a row or label painted later would cover it.
    if (Tlabelproperty *l = CurrentLabel()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(LabelFrameRect(l->left, l->top, true, 0, std::abs(l->height), l->width));
    }
}

// Paints one row and corrects the stored label positions while doing so, which is how a label
// dragged out of its row comes back. In a row from 100 to 140, a label 16 high at top 130 is put
// at 124, and one above the row goes to 100. Labels are painted in list order, so a later one
// covers an earlier one where they overlap.
void TRiportEditorForm::drawRow(QPainter &p, TSorProperty &row, int index)
{
    Q_UNUSED(index)
    const QRect band(0, row.start, m_pageWidth, row.height);
    p.fillRect(band, row.selected ? QColor(0, 0xFF, 0xFF) : reColor(row.colour));
    for (Tlabelproperty &l : row.items) {
        if (l.left < 0)
            l.left = 0;
        else if (l.left > m_pageWidth)
            l.left = m_pageWidth - l.width;
        if (l.kind == QLatin1Char('R'))
            l.height = 20;
        if (l.top < row.start)
            l.top = row.start;
        else if (l.top > row.start + row.height - l.height)
            l.top = row.start + row.height - l.height;
        const QRect box(l.left, l.top, l.width, std::abs(l.height));
        p.fillRect(box, l.selected ? QColor(0, 0xFF, 0) : reColor(l.color));
        const int fw = std::abs(l.frameWidth);
        // Text can be lower than its label. With top 100, height 40 and a text block of 16, bottom
        // alignment starts the text at 124 and middle alignment at 112. A block as high as the
        // label or higher starts at the top, and the rest is clipped.
        const int blockHeight = reIsText(l) ? Tbiz_form_modul::TextBlockHeight(l.font, l.text) : l.height;
        int textY = l.top;
        if (reIsText(l) && blockHeight < l.height) {
            if (l.vertAlignment == 2)
                textY = l.top + l.height - blockHeight;
            else if (l.vertAlignment == 5)
                textY = l.top + (l.height - blockHeight) / 2;
        }
        if (fw > 0) {
            p.setPen(QPen(Qt::black, fw));
            p.setBrush(Qt::NoBrush);
            // A negative frame width draws the frame round the text block, from textY and no
            // higher than the label, but over the label's full width.
            if (l.frameWidth < 0 && reIsText(l))
                p.drawRect(LabelFrameRect(l.left, blockHeight < l.height ? textY : l.top, true, l.frameWidth,
                                          std::min(blockHeight, l.height), l.width));
            else
                p.drawRect(LabelFrameRect(l.left, l.top, true, l.frameWidth, l.height, l.width));
        }
        if (reIsText(l) || l.kind == QLatin1Char('R')) {
            const QFont font = ApplyLabelFont(l.font);
            p.setFont(font);
            p.setPen(reColor(l.font.color));
            const int lineHeight = Tbiz_form_modul::TextBlockHeight(l.font, QStringLiteral("x"));
            const int textWidth = Tbiz_form_modul::WidestLineWidth(l.font, l.text);
            // For a label at left 50 and 100 wide with text 60 wide, right alignment starts at 90
            // and centring at 70. Text wider than its label may start to the left of it, and the
            // clip rectangle set below cuts off what sticks out.
            const int x = l.alignment == 1   ? l.left + l.width - textWidth
                          : l.alignment == 2 ? l.left + int(std::lround((l.width - textWidth) / 2.0))
                                             : l.left;
            p.save();
            p.setClipRect(box);
            const QStringList lines = qiro::report::TextLines(l.text);
            const int y0 = l.kind == QLatin1Char('R') ? l.top : textY;
            for (int n = 0; n < lines.size(); ++n) {
                const int y = y0 + n * lineHeight;
                if (y > l.top + std::abs(l.height))
                    break;
                p.drawText(QRect(x, y, std::max(textWidth, l.width), lineHeight), Qt::AlignLeft | Qt::AlignTop,
                           lines.at(n));
            }
            p.restore();
        } else if (l.kind == QLatin1Char('L')) {
            p.setPen(QPen(Qt::black, std::max(1, l.font.size)));
            if (l.height < l.width)
                p.drawLine(l.left, l.top, l.left + l.width, l.top);
            else
                p.drawLine(l.left, l.top, l.left, l.top + l.height);
        } else if (!l.picture.isNull()) {
            p.drawImage(box.adjusted(fw, fw, -fw, -fw), l.picture);
        }
    }
    // Qt draws a pen of width 0 one pixel wide at any scale. The line comes after the labels, so
    // they cannot hide the border of the row.
    p.setPen(QPen(Qt::blue, 0));
    p.drawLine(0, row.start + row.height - 1, m_pageWidth, row.start + row.height - 1);
}

// Copies label values into the toolbar with m_quiet set, so that the handlers do not write them
// back. Position, size, autosize and wrapping come from the label passed in. With shared set, the
// font, alignment and frame controls are filled by comparing the whole selection instead. A line
// label has one side to edit: the height box is disabled for a horizontal line, the width box for
// a vertical one.
void TRiportEditorForm::showLabelProperties(const Tlabelproperty &l, bool shared)
{
    m_quiet = true;
    EditCimkeX->setValue(l.left);
    EditCimkeW->setValue(l.width);
    labeltop->setValue(l.top);
    labelHeight->setValue(l.height);
    labelHeight->setEnabled(!reHorizontalLine(l));
    EditCimkeW->setEnabled(!(l.kind == QLatin1Char('L') && !reHorizontalLine(l)));
    auto_size->setChecked(l.autoSize);
    wwsp->setChecked(l.wordWrap);
    if (!shared) {
        FontName->setCurrentText(l.font.name);
        FontSize->setValue(std::max(1, l.font.size));
        SBtnBold->setChecked(l.font.bold);
        SBtnItalic->setChecked(l.font.italic);
        SBtnUnderline->setChecked(l.font.underline);
        SBtnStrike->setChecked(l.font.strikeout);
        Balraigazit->setChecked(l.alignment == 0);
        Jobbraigazit->setChecked(l.alignment == 1);
        Kozepreigazit->setChecked(l.alignment == 2);
        Feligazit->setChecked(l.vertAlignment == 1);
        Leigazit->setChecked(l.vertAlignment == 2);
        Fkozepreigazit->setChecked(l.vertAlignment == 5);
        for (int i = 0; i < 4; ++i)
            frameButtons[i]->setChecked(std::abs(l.frameWidth) == i);
        SbtnFullframe->setChecked(l.frameWidth >= 0);
    } else {
        // Several labels: a control shows a value only where every selected label has it.
        QList<const Tlabelproperty *> all;
        for (const auto &sel : labelSelection)
            all << &Rows()[sel.first].items[sel.second];
        if (all.isEmpty())
            all << &l;
        // Compares one property of the selected labels with that of the first. Where they differ,
        // the size box is emptied and the buttons stay up, so no single label's value is presented
        // as common to them.
        const auto same = [&all](const auto &value) {
            for (const Tlabelproperty *x : all)
                if (value(*x) != value(*all.first()))
                    return false;
            return true;
        };
        FontName->setCurrentIndex(-1);
        if (same([](const Tlabelproperty &x) { return x.font.size; }))
            FontSize->setValue(std::max(1, all.first()->font.size));
        else
            FontSize->clear();
        const auto style = [&](QToolButton *b, bool LabelFont::*member) {
            b->setChecked(same([member](const Tlabelproperty &x) { return x.font.*member; }) && all.first()->font.*member);
        };
        style(SBtnBold, &LabelFont::bold);
        style(SBtnItalic, &LabelFont::italic);
        style(SBtnUnderline, &LabelFont::underline);
        style(SBtnStrike, &LabelFont::strikeout);
        const bool oneAlignment = same([](const Tlabelproperty &x) { return int(x.alignment); });
        Balraigazit->setChecked(oneAlignment && all.first()->alignment == 0);
        Jobbraigazit->setChecked(oneAlignment && all.first()->alignment == 1);
        Kozepreigazit->setChecked(oneAlignment && all.first()->alignment == 2);
        const bool oneVertical = same([](const Tlabelproperty &x) { return int(x.vertAlignment); });
        Feligazit->setChecked(oneVertical && all.first()->vertAlignment == 1);
        Leigazit->setChecked(oneVertical && all.first()->vertAlignment == 2);
        Fkozepreigazit->setChecked(oneVertical && all.first()->vertAlignment == 5);
        const bool oneFrame = same([](const Tlabelproperty &x) { return std::abs(x.frameWidth); });
        for (int i = 0; i < 4; ++i)
            frameButtons[i]->setChecked(oneFrame && std::abs(all.first()->frameWidth) == i);
        SbtnFullframe->setChecked(same([](const Tlabelproperty &x) { return x.frameWidth >= 0; }) &&
                                  all.first()->frameWidth >= 0);
    }
    m_quiet = false;
}

// Makes the row and label at a point current. Without Shift the old selection is dropped first;
// with Shift the hit is added to it, once. The search through a row's labels does not stop at a
// hit, so of overlapping labels the last in the list wins, the one painted on top. Selections made
// by code come through here too, so that the title, the row picker and the toolbar follow in the
// same way.
void TRiportEditorForm::PagePress(const QPoint &p, Qt::KeyboardModifiers mods, bool real)
{
    const bool shift = mods & Qt::ShiftModifier;
    pressPos = p;
    currentLabel = -1;
    currentRow = -1;
    if (!shift) {
        for (int r : rowSelection)
            Rows()[r].selected = false;
        for (const auto &sel : labelSelection)
            Rows()[sel.first].items[sel.second].selected = false;
        rowSelection.clear();
        labelSelection.clear();
    }
    for (int r = 0; r < Rows().size(); ++r) {
        const TSorProperty &row = Rows()[r];
        if (row.start < p.y() && p.y() < row.start + row.height) {
            currentRow = r;
            for (int i = 0; i < row.items.size(); ++i) {
                const Tlabelproperty &l = row.items[i];
                if (l.left <= p.x() && p.x() <= l.left + l.width && l.top <= p.y() && p.y() <= l.top + std::abs(l.height))
                    currentLabel = i;
            }
            break;
        }
    }
    if (currentRow >= 0) {
        m_quiet = true;
        dbc_sorok->setCurrentIndex(currentRow);
        m_quiet = false;
        TSorProperty &row = Rows()[currentRow];
        pressX = p.x();
        setWindowTitle(QString::number(row.index) + QStringLiteral(".ik sor "));
        row.selected = true;
        if (!rowSelection.contains(currentRow))
            rowSelection << currentRow;
        int height = row.height;
        if (shift)
            for (int r : rowSelection)
                height = std::min(height, Rows()[r].height);
        m_quiet = true;
        Sormagassag->setValue(height);
        sblapdob->setChecked(row.attribute == 1);
        spFooter->setChecked(row.attribute == 2);
        m_quiet = false;
        labelHeight->setEnabled(true);
        EditCimkeW->setEnabled(true);
    }
    if (Tlabelproperty *l = CurrentLabel()) {
        lastMouse = p;
        l->selected = true;
        if (!labelSelection.contains(qMakePair(currentRow, currentLabel)))
            labelSelection << qMakePair(currentRow, currentLabel);
        showLabelProperties(*l, shift);
        if (real) {
            // For a label at left 100 and 50 wide, x above 146 grips the right side, x below 104
            // the left side, and the part between moves the label. The bottom test comes last and
            // overrides these, so the lower corners change the height.
            if (p.x() > l->left + l->width - kEdge)
                dragMode = dmRight;
            else if (p.x() < l->left + kEdge)
                dragMode = dmLeft;
            else
                dragMode = dmMove;
            if (p.y() > l->top + std::abs(l->height) - kEdge)
                dragMode = dmBottom;
        }
        setWindowTitle(windowTitle() + l->text + QStringLiteral(" felirat"));
        Image1->setCursor(Qt::PointingHandCursor);
    }
    Image1->update();
}

// Without a drag in progress this sets the cursor, the window title and the visible menu entries
// from what lies under the mouse, which also prepares the menu for a later right click. During a
// drag it applies the distance since the last event to the current label and, with Ctrl, carries
// the other selected labels along.
void TRiportEditorForm::PageMove(const QPoint &p, Qt::KeyboardModifiers mods)
{
    Tlabelproperty *l = CurrentLabel();
    if (!l || dragMode == dmNone) {
        // Hover: the menu items and the cursor follow what lies under the mouse.
        bool overLabel = false;
        for (const TSorProperty &row : Rows())
            for (const Tlabelproperty &x : row.items)
                if (x.left <= p.x() && p.x() <= x.left + x.width && x.top <= p.y() && p.y() <= x.top + std::abs(x.height)) {
                    overLabel = true;
                    const bool side = p.x() > x.left + x.width - kEdge || p.x() < x.left + kEdge;
                    Image1->setCursor(p.y() > x.top + std::abs(x.height) - kEdge ? Qt::SplitVCursor
                                      : side                                     ? Qt::SplitHCursor
                                                                                 : Qt::PointingHandCursor);
                }
        if (!overLabel) {
            Image1->setCursor(Qt::ArrowCursor);
            setWindowTitle(currentRow >= 0 && currentRow < Rows().size()
                               ? QString::number(Rows()[currentRow].index) + QStringLiteral(".sor")
                               : QString());
        }
        mi_modify->setVisible(overLabel);
        mi_delete_label->setVisible(overLabel);
        mi_frame->menuAction()->setVisible(overLabel);
        mi_delete_row->setVisible(!overLabel);
        mi_row_before->setVisible(!overLabel);
        mi_row_after->setVisible(!overLabel);
        mi_new_label->setVisible(!overLabel);
        return;
    }
    const int dx = p.x() - lastMouse.x();
    const int dy = p.y() - lastMouse.y();
    if (dx == 0 && dy == 0)
        return;
    const bool ctrl = mods & Qt::ControlModifier;
    // Keeps a label at least 5 wide so that it can still be gripped. Kind 'L' is exempt, as a
    // vertical line may be narrower.
    auto minWidth = [](Tlabelproperty &x) {
        if (x.width < 5 && x.kind != QLatin1Char('L'))
            x.width = 5;
    };
    switch (dragMode) {
    case dmMove:
        l->left += dx;
        l->top += dy;
        break;
    case dmRight:
        l->width += dx;
        l->height += dy;
        minWidth(*l);
        break;
    case dmLeft:
        // Width and left change by opposite amounts, so the right side stays in place: left 100
        // and width 50 dragged by 10 become 110 and 40, both ending at 150.
        l->width -= dx;
        l->left += dx;
        minWidth(*l);
        break;
    case dmBottom:
        if (std::abs(l->height) > 4)
            l->height = std::max(5, l->height + dy);
        break;
    default:
        break;
    }
    // A move shifts the other selected labels by the same distance, which keeps their spacing. A
    // side drag gives them the current label's width and, from the left side, its left position
    // too, which lines them up. The current label is skipped because it has been changed already.
    if (ctrl) {
        for (const auto &sel : labelSelection) {
            if (sel == qMakePair(currentRow, currentLabel))
                continue;
            Tlabelproperty &o = Rows()[sel.first].items[sel.second];
            if (dragMode == dmMove) {
                o.left += dx;
                o.top += dy;
            } else if (dragMode == dmRight) {
                o.width = l->width;
            } else if (dragMode == dmLeft) {
                o.width = l->width;
                o.left = l->left;
            }
        }
    }
    // Distances are measured from event to event, so without this the next event would add the
    // same distance again.
    lastMouse = p;
    showLabelProperties(*l, true);
    SetChanged();
    Image1->update();
}

// Rounds to the nearest multiple of the step shown on the grid button, or returns the value
// unchanged while the grid is off. With step 20, 33 gives 40, 30 gives 20 because the exact middle
// goes down, and -5 gives 0. The double modulo keeps the remainder from being negative, as % in
// C++ takes the sign of the dividend.
int TRiportEditorForm::get_hgrig_value(int v) const
{
    if (!GridButton->isChecked())
        return v;
    const int s = GridButton->text().toInt();
    if (s <= 0)
        return v;
    const int r = ((v % s) + s) % s;
    return r <= s / 2 ? v - r : v - r + s;
}

void TRiportEditorForm::PageRelease(const QPoint &p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (button == Qt::RightButton) {
        // A right press goes through PagePress like a left one and may have set a drag mode.
        // Clearing it keeps the label from following the mouse once the menu is closed.
        dragMode = dmNone;
        PopupMenu1->popup(Image1->mapToGlobal(p));
        return;
    }
    Tlabelproperty *l = CurrentLabel();
    const bool ctrl = mods & Qt::ControlModifier;
    // Rounds both sides, not left and width: with step 20 a label from 33 to 83 comes to lie from
    // 40 to 80. If both sides land on the same grid line the width would be 0 and is set to 10.
    // With the grid off the rounding changes nothing and this minimum is what remains.
    auto snap = [this](Tlabelproperty &x) {
        const int right = x.left + x.width;
        x.left = get_hgrig_value(x.left);
        x.width = get_hgrig_value(right) - x.left;
        if (x.width < 1)
            x.width = 10;
    };
    if (l && (dragMode == dmRight || dragMode == dmLeft || (dragMode == dmMove && GridButton->isChecked()))) {
        snap(*l);
        if (ctrl) {
            for (const auto &sel : labelSelection) {
                if (sel == qMakePair(currentRow, currentLabel))
                    continue;
                Tlabelproperty &o = Rows()[sel.first].items[sel.second];
                if (dragMode == dmMove) {
                    snap(o);
                } else {
                    o.width = l->width;
                    if (dragMode == dmLeft)
                        o.left = l->left;
                }
            }
        }
        showLabelProperties(*l, true);
    }
    if (l && dragMode == dmBottom && currentRow >= 0) {
        m_quiet = true;
        Sormagassag->setValue(Rows()[currentRow].height);
        m_quiet = false;
    }
    dragMode = dmNone;
    Image1->setCursor(Qt::ArrowCursor);
    Image1->update();
}

// The common path for toolbar changes: runs the function on the selected labels, then marks the
// layout as changed and repaints. With nothing selected it returns first, so touching a control
// does not enable saving. The function passed in must not add or remove labels, because the
// selection holds positions that would then be wrong.
void TRiportEditorForm::forSelectedLabels(const std::function<void(Tlabelproperty &)> &fn)
{
    if (labelSelection.isEmpty())
        return;
    for (const auto &sel : labelSelection)
        fn(Rows()[sel.first].items[sel.second]);
    SetChanged();
    Image1->update();
}

// Sets the height to the text plus the frame on both sides, but lets the width only grow. Text of
// 60 by 16 with a frame of 2 gives height 20 and a width of at least 64; a label already 80 wide
// stays 80, and so keeps its room for alignment.
void TRiportEditorForm::remeasure(Tlabelproperty &l)
{
    const int frame = 2 * std::abs(l.frameWidth);
    l.height = Tbiz_form_modul::TextBlockHeight(l.font, l.text) + frame;
    const int width = Tbiz_form_modul::WidestLineWidth(l.font, l.text) + frame;
    if (l.width < width)
        l.width = width;
}

void TRiportEditorForm::SetFrameWidth(int width)
{
    // The button decides the sign of the new width: thickness 2 is stored as 2 with the full frame
    // and as -2 without it.
    const bool full = SbtnFullframe->isChecked();
    forSelectedLabels([width, full](Tlabelproperty &l) {
        const int old = l.frameWidth;
        if (width == 0) {
            l.frameWidth = 0;
            return;
        }
        l.frameWidth = full ? width : -width;
        l.height += width == 1 ? 2 - 2 * old : 2 * l.frameWidth - 2 * old;
    });
    if (width > 0)
        Restack();
}

void TRiportEditorForm::ChooseRowColour()
{
    if (rowSelection.isEmpty())
        return;
    // The colour the selected rows share, else one that is none of them.
    quint32 shared = Rows()[rowSelection.first()].colour;
    for (int r : rowSelection)
        if (Rows()[r].colour != shared)
            shared = 0x1FFFFFFF;
    const QColor chosen = QColorDialog::getColor(reColor(shared), this);
    if (!chosen.isValid())
        return;
    const quint32 colour = qiro::report::QColorToColorRef(chosen);
    for (int r : rowSelection)
        Rows()[r].colour = colour;
    SetChanged();
    Image1->update();
}

void TRiportEditorForm::ChooseLabelColour()
{
    if (labelSelection.isEmpty())
        return;
    const auto first = labelSelection.first();
    const QColor chosen = QColorDialog::getColor(reColor(Rows()[first.first].items[first.second].color), this);
    if (!chosen.isValid())
        return;
    const quint32 colour = qiro::report::QColorToColorRef(chosen);
    forSelectedLabels([colour](Tlabelproperty &l) { l.color = colour; });
}

void TRiportEditorForm::ChooseFont()
{
    if (labelSelection.isEmpty())
        return;
    // The dialog starts with the font the selected labels share.
    const auto first = labelSelection.first();
    const LabelFont start = Rows()[first.first].items[first.second].font;
    bool same = true;
    for (const auto &sel : labelSelection) {
        const LabelFont &f = Rows()[sel.first].items[sel.second].font;
        same = same && f.name == start.name && f.size == start.size && f.bold == start.bold &&
               f.italic == start.italic && f.underline == start.underline && f.strikeout == start.strikeout &&
               f.color == start.color;
    }
    bool ok = false;
    const QFont chosen = same ? QFontDialog::getFont(&ok, ApplyLabelFont(start), this) : QFontDialog::getFont(&ok, this);
    if (!ok)
        return;
    forSelectedLabels([this, &chosen](Tlabelproperty &l) {
        if (l.kind != QLatin1Char('C'))
            return;
        l.font.name = chosen.family();
        // pointSize is -1 for a font whose size was given in pixels; the label then keeps its own
        // size.
        l.font.size = chosen.pointSize() > 0 ? chosen.pointSize() : l.font.size;
        l.font.bold = chosen.bold();
        l.font.italic = chosen.italic();
        l.font.underline = chosen.underline();
        l.font.strikeout = chosen.strikeOut();
        remeasure(l);
    });
    Restack();
}

// Works with exactly one selected label in the first selected row and moves by position in the
// label list, not by place on the page. At either end the step is ignored instead of wrapping
// round: with 3 labels, a step of 1 from position 2 would give 3 and the method returns.
void TRiportEditorForm::StepLabel(int step)
{
    if (labelSelection.size() != 1 || rowSelection.isEmpty())
        return;
    const int row = rowSelection.first();
    const auto sel = labelSelection.first();
    if (sel.first != row)
        return;
    const int to = sel.second + step;
    if (to < 0 || to >= Rows()[row].items.size())
        return;
    const Tlabelproperty &l = Rows()[row].items[to];
    PagePress(QPoint(l.left, l.top), Qt::NoModifier, false);
}

// Notes where the insert button is pressed, because the clicked signal carries no position, and
// sets the tooltip for the half under the mouse. The event is passed on to the base class and not
// swallowed, so the button still reacts to it.
bool TRiportEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == UpDownNewLine) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
            const int y = static_cast<QMouseEvent *>(event)->position().toPoint().y();
            const bool upper = y < UpDownNewLine->height() / 2;
            if (event->type() == QEvent::MouseButtonPress)
                m_insertPressY = y;
            UpDownNewLine->setToolTip(upper ? QStringLiteral("Sor beszúrás a \r\nkivalasztott sor fölé")
                                            : QStringLiteral("Sor beszúrás a \r\nkivalasztott sor alá"));
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Recomputes the start of the rows from the heights above them: heights 20, 16 and 30 give starts
// 0, 20 and 36. Labels keep their tops here; one that is then outside its row is pulled back when
// drawRow paints it. The page is resized because its height depends on the last row.
void TRiportEditorForm::Restack()
{
    int top = 0;
    for (TSorProperty &row : Rows()) {
        row.start = top;
        top += row.height;
    }
    Image1->resize(Image1->sizeHint());
    Image1->update();
}

void TRiportEditorForm::NewLabel()
{
    if (rowSelection.isEmpty())
        return;
    const int r = rowSelection.first();
    TSorProperty &row = Rows()[r];
    // Starting values for the dialog, with the position taken from the last press. The label
    // enters the row after the dialog is accepted, so cancelling leaves the layout as it was.
    Tlabelproperty l;
    l.kind = QLatin1Char('C');
    l.lengthCheck = QLatin1Char('n');
    l.rowIndex = r;
    l.font.name = QStringLiteral("Arial");
    l.font.size = 10;
    l.color = 0xFFFFFF;
    l.frameWidth = 0;
    l.drawTop = l.drawBottom = l.drawLeft = l.drawRight = true;
    l.alignment = 0;
    l.vertAlignment = 2;
    l.left = pressX;
    l.top = pressPos.y();
    l.height = 16;
    l.width = 0;
    // Counts on from the last label's number and not from how many there are: a row with numbers
    // 1, 2 and 4 continues with 5, where the count would give 4 a second time.
    l.itemNumber = row.items.isEmpty() ? 1 : row.items.last().itemNumber + 1;
    if (!EditLayoutLabel(QLatin1Char('I'), row.name, title, formLangId, l))
        return;
    row.items.append(l);
    SetChanged();
    PagePress(QPoint(pressX + l.width - 5, pressPos.y() + 1), Qt::NoModifier, false);
}

void TRiportEditorForm::ModifyLabel()
{
    if (labelSelection.size() != 1)
        return;
    const auto sel = labelSelection.first();
    Tlabelproperty &l = Rows()[sel.first].items[sel.second];
    // The check for required labels has to come before the dialog, because the dialog is given the
    // label in the layout itself and not a copy.
    if (l.required && !support) {
        AppMessageDlg(GetLangText(1012060, QStringLiteral("Kötelező cimkét csak támogató módosíthat!")), mtInformation,
                      mbOK);
        return;
    }
    const QString rowTitle = rowSelection.isEmpty() ? QString() : Rows()[rowSelection.first()].name;
    if (EditLayoutLabel(QLatin1Char('U'), rowTitle, title, formLangId, l)) {
        SetChanged();
        Image1->update();
    }
}

// The early refusal with a message covers a single required label chosen through the button or the
// menu. The loop further down applies the same rule to the Delete key and to mixed selections: for
// a user without the support role, required labels are skipped and lose their highlight while the
// others are removed.
void TRiportEditorForm::DeleteLabels(bool fromKey)
{
    if (labelSelection.isEmpty())
        return;
    if (!fromKey && labelSelection.size() == 1 && !support) {
        const auto sel = labelSelection.first();
        if (Rows()[sel.first].items[sel.second].required) {
            AppMessageDlg(GetLangText(1011763, QStringLiteral("Nem törölhető: %s"))
                              .replace(QStringLiteral("%s"), GetLangText(1002076, QStringLiteral("kötelező cimke"))),
                          mtInformation, mbOK);
            return;
        }
    }
    if (AppMessageDlg(GetLangText(1005361, QStringLiteral("Biztosan törli?")), mtConfirmation, mbYes | mbNo, mbNo) !=
        mrYes)
        return;
    // Highest positions first, so that the others stay valid.
    QList<QPair<int, int>> sorted = labelSelection;
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a > b; });
    for (const auto &sel : sorted) {
        Tlabelproperty &l = Rows()[sel.first].items[sel.second];
        if (l.required && !support) {
            l.selected = false;
            continue;
        }
        // An id of 0 marks a label that was not saved yet, so there is nothing to delete on the
        // server. Other ids wait in deletedLabels until Save.
        if (l.itemId != 0)
            deletedLabels << l.itemId;
        Rows()[sel.first].items.removeAt(sel.second);
    }
    labelSelection.clear();
    currentLabel = -1;
    SetChanged();
    Image1->update();
}

// Label tops are positions on the page, not offsets within the row, so they have to move with it.
// Making room for 16 pixels moves a row from 20 to 36 and its label from 23 to 39. A negative
// delta closes the gap after a removal.
void TRiportEditorForm::shiftRows(int from, int delta)
{
    for (int r = from; r < Rows().size(); ++r) {
        Rows()[r].start += delta;
        for (Tlabelproperty &l : Rows()[r].items)
            l.top += delta;
    }
}

// Needed after an insertion or removal, because index and rowIndex repeat the position in the list
// and the picker's entries must match the rows by number. The page is resized last, from the new
// end of the last row.
void TRiportEditorForm::renumberRows()
{
    for (int r = 0; r < Rows().size(); ++r) {
        Rows()[r].index = r;
        for (Tlabelproperty &l : Rows()[r].items)
            l.rowIndex = r;
    }
    refillRowPicker();
    SetChanged();
    Image1->resize(Image1->sizeHint());
}

void TRiportEditorForm::InsertRow(bool after)
{
    if (rowSelection.size() != 1)
        return;
    const int selected = rowSelection.first();
    TSorProperty row;
    const int position = after ? selected + 1 : selected;
    row.start = after ? Rows()[selected].start + Rows()[selected].height : Rows()[selected].start;
    row.height = 16;
    row.attribute = 0;
    row.colour = 0xFFFFFF;
    row.width = m_pageWidth;
    row.font = Rows()[selected].font;
    if (!EditLayoutRowTitle(row, Rows()))
        return;
    // The rows from the insertion point on are moved before the new one enters the list; the other
    // way round the new row would be shifted too.
    shiftRows(position, row.height);
    Rows().insert(position, row);
    renumberRows();
    PagePress(QPoint(1, row.start + 1), Qt::NoModifier, false);
}

void TRiportEditorForm::CopyRow()
{
    if (rowSelection.size() != 1)
        return;
    const int source = rowSelection.first();
    TSorProperty copy;
    const TSorProperty &from = Rows()[source];
    copy.start = from.start + from.height;
    copy.attribute = from.attribute;
    copy.colour = from.colour;
    copy.height = from.height;
    copy.width = from.width;
    copy.font = from.font;
    if (!EditLayoutRowTitle(copy, Rows()))
        return;
    for (const Tlabelproperty &l : Rows()[source].items) {
        Tlabelproperty c = l;
        // With an id of 0, Save inserts the copy as a new label instead of updating the original.
        c.itemId = 0;
        c.selected = false;
        // The copy lies directly under its source. For a source row at 20 with height 20, a label
        // at 25 is copied to 45, which is again 5 below the start of its row at 40.
        c.top += copy.height;
        copy.items << c;
    }
    shiftRows(source + 1, copy.height);
    Rows().insert(source + 1, copy);
    renumberRows();
    PagePress(QPoint(1, copy.start + 1), Qt::NoModifier, false);
}

void TRiportEditorForm::DeleteRow()
{
    if (rowSelection.size() != 1)
        return;
    if (AppMessageDlg(GetLangText(1005361, QStringLiteral("Biztosan törli?")), mtConfirmation, mbYes | mbNo, mbNo) !=
        mrYes)
        return;
    const int r = rowSelection.first();
    const TSorProperty row = Rows().takeAt(r);
    if (row.formsId != 0)
        deletedRows << row.formsId;
    // After takeAt the following rows begin at position r. Removing the middle one of three rows
    // with heights 20, 16 and 30 moves the last from 36 to 20.
    shiftRows(r, -row.height);
    rowSelection.clear();
    labelSelection.clear();
    currentRow = currentLabel = -1;
    renumberRows();
    Image1->update();
}

// Previews the selected rows, not the whole layout. They are sorted because the selection keeps
// the order of the clicks. The changes are made on copies: tops become offsets from the row's
// start, so 25 in a row starting at 20 becomes 5, while the edited layout keeps its page
// positions.
void TRiportEditorForm::Preview()
{
    if (!EnsureBizFormModul() || rowSelection.isEmpty())
        return;
    Tbiz_form_modul *m = Tbiz_form_modul::Instance();
    QList<TSorProperty> rows;
    QList<int> order = rowSelection;
    std::sort(order.begin(), order.end());
    for (int r : order) {
        TSorProperty copy = Rows()[r];
        for (Tlabelproperty &l : copy.items) {
            l.top -= copy.start;
            l.printHeight = l.height;
        }
        rows << copy;
    }
    m->RowsToPrint() = rows;
    m->addcontrolstoband(m_layout);
    m->QuickRep1().Invalidate();
    TZReportPreview preview(m->QuickRep1(), this);
    preview.exec();
}

// Sends the noted deletions first, then the rows in order with their labels. A row has to be
// stored before its labels, because a new row gets its id from INSERT_BIZ_SZEKCIO and the labels
// carry that id as pbizs_id. The save button is disabled in the last step, so an exception on the
// way leaves the layout marked as changed.
void TRiportEditorForm::Save()
{
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    HomeroShow(2, 100, 1, 1, QStringLiteral("Mentés"), QStringLiteral("Törlés"), QString());
    // The destructor closes the progress display also when a server call throws.
    struct Close
    {
        ~Close() { HomeroClose(); }
    } close;
    HomeroStepMain(QStringLiteral("Régi formátum törlése"));
    HomeroResetSecond(int(deletedRows.size() + deletedLabels.size()), 1, QString());
    for (int id : deletedRows) {
        RunFormatProc(session, QStringLiteral("BIZONYLAT_SOR_DEL"), {{QStringLiteral("pbizs_id"), id}});
        HomeroStepSecond(QString());
    }
    for (int id : deletedLabels) {
        RunFormatProc(session, QStringLiteral("BIZONYLAT_MEZO_DEL"), {{QStringLiteral("pbizm_id"), id}});
        HomeroStepSecond(QString());
    }
    HomeroStepMain(QStringLiteral("Soronkénti mentés"));
    HomeroResetSecond(int(Rows().size()), 1, QString());
    for (int r = 0; r < Rows().size(); ++r) {
        TSorProperty &row = Rows()[r];
        row.index = r;
        TProcParams rowParams = {{QStringLiteral("psorsz"), r},
                                 {QStringLiteral("pspr_nev"), row.name},
                                 {QStringLiteral("pFORM_ID"), formLangId},
                                 {QStringLiteral("pSorColor"), qlonglong(row.colour)},
                                 {QStringLiteral("pSorHeight"), row.height},
                                 {QStringLiteral("pSorAttr"), row.attribute}};
        // An update is the same call with the row's id put in front. For an insert the returned id
        // is stored in the row, so a second save updates it.
        if (row.formsId != 0) {
            rowParams.prepend({QStringLiteral("pforms_id"), row.formsId});
            RunFormatProc(session, QStringLiteral("UPDATE_BIZ_SZEKCIO"), rowParams);
        } else {
            row.formsId = RunFormatProc(session, QStringLiteral("INSERT_BIZ_SZEKCIO"), rowParams,
                                        QStringLiteral("pforms_id"))
                              .toInt();
        }
        for (Tlabelproperty &l : row.items) {
            // Values are limited before they are sent: a line sends the first character of its
            // text, the alignments are held to 0 to 2 and 0 to 5, a negative left becomes 0 and a
            // missing length check goes out as n. The top is sent as an offset, so 25 in a row
            // starting at 20 is stored as 5.
            TProcParams p = {
                {QStringLiteral("pbizs_id"), row.formsId},
                {QStringLiteral("pbizm_nev"), l.kind == QLatin1Char('L') ? l.text.left(1) : l.text},
                {QStringLiteral("pbizm_tip"), QString(l.kind)},
                {QStringLiteral("phossz_ell"), l.lengthCheck.isNull() ? QStringLiteral("n") : QString(l.lengthCheck)},
                {QStringLiteral("pAutosize"), reFlag(l.autoSize)},
                {QStringLiteral("pDrawTop"), reFlag(l.drawTop)},
                {QStringLiteral("pDrawBottom"), reFlag(l.drawBottom)},
                {QStringLiteral("pDrawLeft"), reFlag(l.drawLeft)},
                {QStringLiteral("pDrawRight"), reFlag(l.drawRight)},
                {QStringLiteral("pFontstylebold"), reFlag(l.font.bold)},
                {QStringLiteral("pFontstyleitalic"), reFlag(l.font.italic)},
                {QStringLiteral("pFontstyleunderline"), reFlag(l.font.underline)},
                {QStringLiteral("pFontstylestrikeout"), reFlag(l.font.strikeout)},
                {QStringLiteral("pwordwrap"), reFlag(l.wordWrap)},
                {QStringLiteral("prequired"), reFlag(l.required)},
                {QStringLiteral("pAlignment"), QString::number(std::clamp<int>(l.alignment, 0, 2))},
                {QStringLiteral("pVertalign"), QString::number(std::clamp<int>(l.vertAlignment, 0, 5))},
                {QStringLiteral("pFramewidth"), l.frameWidth},
                {QStringLiteral("pFontcharset"), int(l.font.charset)},
                {QStringLiteral("pFontcolor"), qlonglong(l.font.color)},
                {QStringLiteral("pColor"), qlonglong(l.color)},
                {QStringLiteral("pFontHeight"), l.font.height},
                {QStringLiteral("pFontName"), l.font.name},
                {QStringLiteral("pFontpitch"), int(l.font.pitch)},
                {QStringLiteral("pFontsize"), l.font.size},
                {QStringLiteral("ptop"), l.top - row.start},
                {QStringLiteral("pLeft"), std::max(0, l.left)},
                {QStringLiteral("pWidth"), l.width},
                {QStringLiteral("pHeight"), l.height},
            };
            if (l.itemId != 0) {
                p.prepend({QStringLiteral("pbizm_id"), l.itemId});
                RunFormatProc(session, QStringLiteral("UPDATE_BIZONYLAT_MEZO"), p);
            } else {
                // The new id is kept, so that a second save updates the label.
                l.itemId = RunFormatProc(session, QStringLiteral("BIZONYLAT_MEZO_INS"), p, QStringLiteral("pbizm_id")).toInt();
            }
        }
        HomeroStepSecond(QString());
    }
    SBtnSave->setEnabled(false);
}

// Scrolls the page with the keyboard: a page step is the visible height, an arrow step 20 pixels,
// both held within the scroll range. Handled keys return here, while others must go on to the base
// class so that a dialog key such as Escape keeps its effect.
void TRiportEditorForm::keyPressEvent(QKeyEvent *e)
{
    QScrollBar *bar = scroll->verticalScrollBar();
    const int page = scroll->viewport()->height();
    switch (e->key()) {
    case Qt::Key_PageUp:
        bar->setValue(std::max(0, bar->value() - page));
        return;
    case Qt::Key_PageDown:
        bar->setValue(std::min(bar->maximum(), bar->value() + page));
        return;
    case Qt::Key_Up:
        bar->setValue(std::max(0, bar->value() - 20));
        return;
    case Qt::Key_Down:
        bar->setValue(std::min(bar->maximum(), bar->value() + 20));
        return;
    case Qt::Key_Home:
        bar->setValue(0);
        return;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        return;
    case Qt::Key_Delete:
        DeleteLabels(true);
        return;
    default:
        TZForm::keyPressEvent(e);
    }
}

// Tells whether the window may close. An unchanged layout closes without a question, No gives up
// the edits and Cancel keeps the window open. A save that throws is reported and also keeps it
// open, so the edits are still there for another try.
bool TRiportEditorForm::confirmClose()
{
    if (!Changed())
        return true;
    const int answer = AppMessageDlg(GetLangText(1005421, QStringLiteral("A formátum megváltozott. Menti?")),
                                     mtConfirmation, mbYes | mbNo | mbCancel, mbYes);
    if (answer == mrCancel)
        return false;
    if (answer == mrYes) {
        try {
            Save();
        } catch (const std::exception &ex) {
            AppMessageDlg(QString::fromUtf8(ex.what()), mtError, mbOK);
            return false;
        }
    }
    return true;
}

void TRiportEditorForm::closeEvent(QCloseEvent *e)
{
    if (!confirmClose()) {
        e->ignore();
        return;
    }
    TZForm::closeEvent(e);
}

// Escape closes a QDialog through reject without a close event, so the question has to be asked
// here as well.
void TRiportEditorForm::reject()
{
    if (confirmClose())
        TZForm::reject();
}

void ShowReportEditor(int formLangId, const QString &title)
{
    TRiportEditorForm editor(QApplication::activeWindow());
    if (!editor.Load(formLangId, title))
        return;
    editor.exec();
}
