/*
 * Shows two compared sides in a grid, with a header panel for each side and cells painted by the
 * window itself. One window class serves both vehicle lists and feature lists; a mode object
 * supplies the header, the columns, the row filter and the double-click action.
 * ShowDifferenceWindow ties them together and blocks until the window closes. Double-clicking a
 * vehicle opens a second such window over the first, in feature mode. Throughout, object 1 of a
 * compare row is the left or source side and object 2 the right or target side.
 */
#include "plugins/pricelist/ui/nuxodifferencefrm.h"

#include "base/numbertext.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/adeui/adecomparebar.h"
#include "plugins/pricelist/adeui/adecomparegrid.h"
#include "plugins/pricelist/adeui/adeobjectframe.h"
#include "plugins/pricelist/core/difflistpaint.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/vchobjects.h"
#include "plugins/pricelist/ui/nuxouitext.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuxo {

namespace {

constexpr const char *kAmount = "###,##0";

// The labels come from the language store alone: empty where it holds no text.
QString Label(int id)
{
    return GetLangText(id, QString(), true);
}

// The margin fields hold the percentage itself.
QString PercentText(double value)
{
    // Nothing is multiplied by 100 here: a stored 12.5 is shown as twelve and a half percent.
    return FormatNumberText(QStringLiteral("#0.00"), value) + QLatin1Char('%');
}

QString Amount(double value, const char *format = kAmount)
{
    return FormatNumberText(QString::fromLatin1(format), value);
}

} // namespace

// Draws the icons in code, a coloured disc with a white mark on it. The colours and marks are
// parallel arrays, and the grid service receives just a list, so the position is all that tells
// the icons apart. Keep the order, and change both arrays and the loop bound together.
QList<QPixmap> CompareSyncImages()
{
    static const QColor colours[] = {QColor(90, 160, 90), QColor(220, 160, 40), QColor(200, 80, 60),
                                     QColor(70, 120, 200), QColor(150, 90, 170)};
    static const char *const marks[] = {"=", "~", "≠", "◀", "▶"};
    QList<QPixmap> images;
    for (int i = 0; i < 5; ++i) {
        QPixmap p(32, 32);
        // A new pixmap has undefined content; without this the corners around the disc could show
        // garbage.
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colours[i]);
        // The disc is drawn without an outline; the white pen set after it is for the mark.
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(2, 2, 28, 28));
        painter.setPen(Qt::white);
        QFont f = painter.font();
        f.setBold(true);
        f.setPixelSize(18);
        painter.setFont(f);
        painter.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QString::fromUtf8(marks[i]));
        images << p;
    }
    return images;
}

ade::TADECompareGridService *AddSyncIconsService(ade::TADECompareGrid *grid)
{
    ade::TADECompareGridService *sync = grid->AddService();
    sync->SetServiceType(ade::stSyncIcons);
    sync->SetDrawMode(ade::smSyncIcons);
    sync->SetHasColumn(true);
    // Matches the 32 pixel width of the images from CompareSyncImages.
    sync->SetColumnWidth(32);
    sync->SetColumnWidthMode(ade::cwFixed);
    sync->SetColumnPosition(ade::scBetweenObjects);
    sync->SetImages(CompareSyncImages());
    sync->SetActive(true);
    return sync;
}

namespace {

ade::TADCompareResults RowFilter(bool showEqual)
{
    // Rows that differ in some way are always let through; the option decides only about the equal
    // ones.
    ade::TADCompareResults rows{ade::rtVariant, ade::rtDiffer, ade::rtLeftOnly, ade::rtRightOnly};
    if (showEqual)
        rows.insert(ade::rtEqual);
    return rows;
}

// The object that refers to the list first: the vehicle of a feature list.
ade::TADObject *ListOwner(ade::TADObject *list)
{
    // Gives null when that side has no list or nothing refers to it, so callers must expect a
    // missing owner.
    if (!list || list->Referrers().isEmpty())
        return nullptr;
    return list->Referrers().first()->Owner();
}

} // namespace

QList<TDiffValue> VehicleDiffValues(TVehicle *v)
{
    QString year;
    // A failure while reading the model year or the kind only blanks the first value, and the
    // prices are still listed. The price calls stand outside the try, so an exception from them
    // goes on to the caller.
    try {
        TVchModelYear *my = v->ModelYear();
        // Either "TGK" or "1" selects the first suffix and every other kind the second. A year
        // text of 2024 gives "2024 (TGK)" for kind "1" and "2024 (SZGK)" for kind "2".
        const QString kind = v->FieldByIndex(vch::KIND)->GetAsString();
        if (my)
            year = QStringLiteral("%1 (%2)").arg(
                my->Text(), kind == QLatin1String("TGK") || kind == QLatin1String("1") ? QStringLiteral("TGK")
                                                                                      : QStringLiteral("SZGK"));
    } catch (...) {
        year.clear();
    }
    // Each entry begins with its column and line, filling a block of two columns by three lines.
    // DrawCellObject sets the same column count, so a third column here needs a change there too.
    return {
        {0, 0, 0, Label(1010195), year},
        {0, 1, 9, Label(1101236), Amount(v->GetPrice(vch::PRICE_GRS))},
        {0, 2, 8, Label(1101237), Amount(v->GetPrice(vch::PRICE_NET))},
        {1, 0, 7, Label(1101238), Amount(v->GetPrice(vch::PRICE_PRC))},
        {1, 1, 10, Label(1101309), Amount(v->GetPrice(vch::PRICE_REGTAX), "###,###0")},
        {1, 2, 13, Label(1101240), PercentText(v->GetPrice(vch::MARGIN_DN))},
    };
}

QList<TDiffValue> FeatureDiffValues(TVchAsgFeature *f)
{
    // Only the first character decides, and letter case counts. An empty kind must not be indexed,
    // so it becomes a null character, which matches no branch and leaves the kind text empty.
    const QChar type = f->Kind().isEmpty() ? QChar() : f->Kind().at(0);
    QString kind;
    if (type == QLatin1Char('S'))
        kind = Label(1100126);
    else if (type == QLatin1Char('E') || type == QLatin1Char('O'))
        kind = Label(1100127);
    else if (type == QLatin1Char('C'))
        kind = Label(1100128);
    else if (type == QLatin1Char('K'))
        kind = Label(1101310);
    // Every feature gets these two entries. Types E and O add four more, which fill the same two
    // by three block as a vehicle; the other types show no prices.
    QList<TDiffValue> values{{0, 0, 7, Label(1101241), kind}, {0, 1, 10, QStringLiteral("Code"), f->FeatCode()}};
    if (type == QLatin1Char('E') || type == QLatin1Char('O'))
        values += QList<TDiffValue>{
            {0, 2, 1, Label(1101238), Amount(f->GetPrice(afeat::PRICE_PRC))},
            {1, 0, 5, Label(1101240), PercentText(f->GetPrice(afeat::MARGIN_DN))},
            {1, 1, 3, Label(1101236), Amount(f->GetPrice(afeat::PRICE_GRS))},
            {1, 2, 2, Label(1101237), Amount(f->GetPrice(afeat::PRICE_NET))},
        };
    return values;
}

// ---- modes

void TVehicleListDFMode::ShowHeader(TDifferenceFrm *window)
{
    ade::TADCompareObject *root = window->CmpGrid()->CompareObject();
    // Climbs from an object to its environment and gives null if the object or its data space is
    // missing, as when one side of the comparison is empty.
    auto environmentOf = [](ade::TADObject *obj) -> ade::TADRoot * {
        return obj && obj->DataSpace() ? obj->DataSpace()->Environment() : nullptr;
    };
    window->SourceInfo()->SetObject(root ? environmentOf(root->Obj(1)) : nullptr);
    window->TargetInfo()->SetObject(root ? environmentOf(root->Obj(2)) : nullptr);
    window->HeadPanel()->setFixedHeight(120);
}

void TVehicleListDFMode::RowDoubleClick(ade::TADCompareObject *row)
{
    if (!row)
        return;
    // The features are normally looked up on the left side. A vehicle that exists only on the
    // right has nothing there, so its right side is searched instead.
    const bool rightOnly = !row->Obj(1) && row->Obj(2);
    for (int i = 0; i < row->ChildCount(); ++i) {
        ade::TADCompareObject *child = row->Child(i);
        ade::TADObject *obj = rightOnly ? child->Obj(2) : child->Obj(1);
        // Compares class descriptors by address, so only the exact class matches and not one
        // derived from it. The whole child is passed on, so the new window gets both sides of the
        // feature list.
        if (obj && &obj->ClassType() == &TVchFeatures::StaticClass()) {
            // A local mode is enough, because ShowDifferenceWindow returns only after its window
            // has closed.
            TVehicleFeatDFMode features;
            ShowDifferenceWindow(&features, child);
            return;
        }
    }
}

QList<int> TVehicleListDFMode::GetDataColumns()
{
    return {vch::BRAND, vch::MODEL, vch::TYPE, vch::DESIGN, vch::MOTOR, vch::PRICE_PRC, vch::MARGIN_DN,
            vch::PRICE_NET, vch::PRICE_GRS, vch::KIND};
}

void TVehicleListDFMode::ApplyRowFilter(ade::TADECompareGrid *grid)
{
    // The option is read when the window is opened; changing it later does not affect a window
    // already on screen.
    grid->SetVisibleRows(RowFilter(GlobalOptions().DLShowEqualTypes));
}

void TVehicleFeatDFMode::ShowHeader(TDifferenceFrm *window)
{
    // Here the root pairs two feature lists, which say little by themselves, so the header
    // describes the vehicles that own them.
    ade::TADCompareObject *root = window->CmpGrid()->CompareObject();
    window->SourceInfo()->SetObject(root ? ListOwner(root->Obj(1)) : nullptr);
    window->TargetInfo()->SetObject(root ? ListOwner(root->Obj(2)) : nullptr);
    window->HeadPanel()->setFixedHeight(190);
}

QList<int> TVehicleFeatDFMode::GetDataColumns()
{
    // These are field indexes of an assigned feature, not of a vehicle, so the two modes' column
    // lists cannot be exchanged.
    return {afeat::FEAT, afeat::TYPE, afeat::PRICE_GRS, afeat::PRICE_NET, afeat::PRICE_PRC, afeat::MARGIN_DN};
}

void TVehicleFeatDFMode::ApplyRowFilter(ade::TADECompareGrid *grid)
{
    grid->SetVisibleRows(RowFilter(GlobalOptions().DLShowEqualFeatures));
}

// ---- window

TDifferenceFrm::TDifferenceFrm(QWidget *owner) : TZForm(owner)
{
    // The information frames describe the environments and vehicles through their phrasers.
    RegisterNuxoPhrasers();
    setObjectName(QStringLiteral("DifferenceFrm"));
    setWindowTitle(UiText(1101209, "Eltérések"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_head = new QFrame(this);
    m_head->setObjectName(QStringLiteral("HeadPanel"));
    // Only a starting height; each mode sets its own in ShowHeader, 120 for vehicle lists and 190
    // for features.
    m_head->setFixedHeight(129);
    auto *h = new QHBoxLayout(m_head);
    h->setContentsMargins(3, 3, 3, 3);
    // Builds the left and right panels alike. The tuples hold the addresses of the members, so the
    // assignments through them set the window's own fields, which resizeEvent and ShowHeader rely
    // on.
    for (auto [frame, info, name] : {std::tuple{&m_leftInfo, &m_sourceInfo, "LeftInfoPnl"},
                                     std::tuple{&m_rightInfo, &m_targetInfo, "RightInfoPnl"}}) {
        *frame = new QFrame(m_head);
        (*frame)->setObjectName(QString::fromLatin1(name));
        (*frame)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto *fl = new QVBoxLayout(*frame);
        fl->setContentsMargins(4, 4, 4, 4);
        *info = new ade::TADEBaseObjectFrame(*frame);
        QFont bold = (*info)->font();
        bold.setBold(true);
        (*info)->SetDataFont(bold);
        fl->addWidget(*info);
        h->addWidget(*frame);
    }
    m_sourceInfo->setObjectName(QStringLiteral("SourceInfo"));
    m_targetInfo->setObjectName(QStringLiteral("TargetInfo"));
    v->addWidget(m_head);
    m_grid = new ade::TADECompareGrid(this);
    m_grid->setObjectName(QStringLiteral("CmpGrid"));
    m_grid->SetColumnMode(ade::cmOneColumn);
    m_grid->verticalHeader()->setDefaultSectionSize(80);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setShowGrid(true);
    m_grid->EmptyGridMessage.LanguageID = 1101267;
    m_grid->EmptyGridMessage.DefCaption = QStringLiteral("Nincs megjeleníthető adat.");
    AddSyncIconsService(m_grid);
    // The mode is looked up at each call, not captured, so one set after construction takes
    // effect. Until then the grid is told there are no columns.
    m_grid->OnGetDataColumns = [this] { return m_mode ? m_mode->GetDataColumns() : QList<int>(); };
    m_grid->OnDrawCellObject = [this](QPainter *p, const QRect &r, int, int, ade::TADObject *obj,
                                      ade::TADCompareObject *row) { return DrawCellObject(p, r, obj, row); };
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_mode)
            m_mode->RowDoubleClick(m_grid->CurrentCompareObject());
    });
    v->addWidget(m_grid, 1);
    auto *foot = new QFrame(this);
    foot->setObjectName(QStringLiteral("FootPanel"));
    foot->setFixedHeight(46);
    auto *fh = new QHBoxLayout(foot);
    m_bar = new ade::TADECompareGridVisualControl(foot);
    m_bar->setObjectName(QStringLiteral("ADECompareGridVisualControl1"));
    m_bar->setFixedSize(385, 32);
    // There is no button for rtDiffer, although RowFilter always lets such rows through.
    m_bar->SetVisibleButtons({ade::rtEqual, ade::rtVariant, ade::rtLeftOnly, ade::rtRightOnly});
    m_bar->SetCompareGrid(m_grid);
    fh->addWidget(m_bar);
    fh->addStretch(1);
    auto *ok = new QPushButton(GetLangText(-102, QStringLiteral("OK"), true), foot);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    fh->addWidget(ok);
    v->addWidget(foot);
    resize(765, 471);
    FinishCreate();
}

void TDifferenceFrm::SetCompareObject(ade::TADCompareObject *root)
{
    // The grid must get the root first, because ShowHeader reads it back from the grid. Without a
    // mode the header is left as it is.
    m_grid->SetCompareObject(root);
    if (m_mode)
        m_mode->ShowHeader(this);
}

void TDifferenceFrm::resizeEvent(QResizeEvent *event)
{
    TZForm::resizeEvent(event);
    // Gives both panels equal widths and leaves about ten pixels for margins and spacing: at the
    // initial 765 it is 382 - 5 = 377 each. Below a width of 10 the result is negative, hence the
    // lower bound of 0.
    const int w = width() / 2 - 5;
    m_leftInfo->setFixedWidth(std::max(0, w));
    m_rightInfo->setFixedWidth(std::max(0, w));
}

bool TDifferenceFrm::DrawCellObject(QPainter *painter, const QRect &rect, ade::TADObject *obj,
                                    ade::TADCompareObject *row)
{
    TDiffListColorController colours(painter, &GlobalOptions());
    colours.SetCurrent(row, obj);
    // The background is painted even where this side has no object, so a one-sided row still gets
    // its colour on the empty side.
    colours.DrawBackground(rect, false);
    if (!obj)
        return true;
    colours.DrawTitle(rect, obj->ObjectName().trimmed());
    // Any other class of object keeps an empty list and shows just its title.
    QList<TDiffValue> values;
    if (auto *vehicle = dynamic_cast<TVehicle *>(obj))
        values = VehicleDiffValues(vehicle);
    else if (auto *feature = dynamic_cast<TVchAsgFeature *>(obj))
        values = FeatureDiffValues(feature);
    colours.SetColumns(2);
    for (const TDiffValue &value : values)
        colours.DrawValue(rect, value.Column, value.Line, value.Label, value.Value, value.Flag);
    return true;
}

// The mode is dereferenced, so it must not be null. Neither it nor the root is taken over; both
// have to stay alive until the call returns.
void ShowDifferenceWindow(TDifferFrmMode *mode, ade::TADCompareObject *root)
{
    // The active window becomes the parent and could be destroyed while exec() runs, taking this
    // window with it. The QPointer then turns null and the delete below does nothing, instead of
    // freeing it twice.
    QPointer<TDifferenceFrm> window = new TDifferenceFrm(QApplication::activeWindow());
    // The mode has to be set before the compare object, since SetCompareObject uses it to fill the
    // header.
    window->SetMode(mode);
    mode->ApplyRowFilter(window->CmpGrid());
    window->SetCompareObject(root);
    window->exec();
    delete window.data();
}

} // namespace nuxo
