#include "accounting/reports/kmrepedit.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/bm98list.h"
#include "accounting/reports/repeditdatam.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"
#include "shell/sharedprogress.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A4 at 96 dpi less 10 mm margins on every side.
constexpr int kPrintableShort = 718;
constexpr int kPrintableLong = 1047;

QString repEditText(const TZRpcClientDBDataset *q, const char *name)
{
    const TField *f = q->FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}

template <class F> void repEditGuarded(QObject *sender, F &&work)
{
    try {
        work();
    } catch (const Exception &e) {
        HomeroClose();
        TZAppEventsList::HandleException(sender, e);
    }
}

QColor fromColorRef(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

quint32 toColorRef(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

std::unique_ptr<TZRpcClientDBQuery> repQuery(const QStringList &sql, const QList<QPair<QString, QVariant>> &binds)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    auto q = KMMakeQuery(km ? km->Session() : nullptr, sql);
    for (const auto &[name, value] : binds) {
        qiro::Param *p = q->ParamByName(name);
        p->dataType = ftString;
        p->value = value;
    }
    return q;
}

const QStringList kLabelSql = {
    QStringLiteral("select c.k_bm98_cimke_id, c.box_azonosito box_azon, c.cimke_szoveg szoveg, c.box_muvelet muvelet, "
                   "c.box_konstans konstans, min(c.excel_id) excel, c.label_type label_tipus,"),
    QStringLiteral("  sum(nvl(e.eredmeny, 0)) osszeg, s.sor_szam, s.k_bm98_sor_id sor_id, c.picture_path picture"),
    QStringLiteral("from k_bm98_riport_sor s left join k_bm98_riport_cimke c on c.k_bm98_sor_id = s.k_bm98_sor_id"),
    QStringLiteral("  left join k_bm98_eredmeny_tmp e on e.k_bm98_cimke_id = c.k_bm98_cimke_id and e.screen_id = "
                   ":PSCREEN_ID"),
    QStringLiteral("where rtrim(s.k_bm98fej_id) = rtrim(:pfejid)"),
    QStringLiteral("group by s.sor_szam, s.k_bm98_sor_id, c.k_bm98_cimke_id, c.box_azonosito, c.cimke_szoveg, "
                   "c.box_muvelet, c.box_konstans, c.label_type, c.picture_path, c.sorrend"),
    QStringLiteral("order by s.sor_szam, c.sorrend, c.k_bm98_cimke_id"),
};

} // namespace

TRepCanvas::TRepCanvas(TkmRiportEditorForm *editor) : QWidget(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("canvas"));
    setMouseTracking(false);
}

QSize TRepCanvas::sizeHint() const
{
    return m_editor->PageSize();
}

void TRepCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QList<TSorProperty> &rows = m_editor->Rows();
    const QList<Tlabelproperty> &labels = m_editor->Labels();
    static const QColor levels[] = {Qt::yellow, QColor(128, 128, 0), Qt::red, QColor(0, 128, 128)};
    for (const TSorProperty &row : rows) {
        if (row.page != m_editor->CurrentPage())
            continue;
        QColor band = row.color;
        if (row.selected)
            band = Qt::cyan;
        else if (row.cycleLevel > 0)
            band = row.cycleLevel <= 4 ? levels[row.cycleLevel - 1] : row.color;
        else if (row.kind == u'H')
            band = QColor(192, 192, 192);
        p.fillRect(0, row.y, width(), row.height, band);
        for (int li : row.labels) {
            const Tlabelproperty &l = labels.at(li);
            if (l.width <= 0)
                continue;
            const QFont font = TkmRiportEditorForm::FontOf(l.font);
            p.setFont(font);
            const QFontMetrics fm(font);
            const int h = qMax(l.height, 1);
            const int top = row.y + row.height - h;
            const int pad = qMin(4, qMax(0, (h - fm.height()) / 2));
            const bool full = l.frameWord & RepFrame::FullHeight;
            QRect box(l.x, top, l.width, h);
            if (!full) {
                const int bandH = qMin(h, fm.height() + 2 * pad);
                const int by = l.vAlign == 1 ? top : l.vAlign == 5 ? top + (h - bandH) / 2 : top + h - bandH;
                box = QRect(l.x, by, l.width, bandH);
            }
            p.fillRect(box, l.selected ? Qt::green : row.cycleLevel > 0 ? band : l.background);
            const int frame = l.frameWord & RepFrame::WidthMask;
            if (frame > 0) {
                p.setPen(QPen(fromColorRef(l.font.color), frame));
                const QRect in = box.adjusted(frame / 2, frame / 2, -(frame + 1) / 2, -(frame + 1) / 2);
                if (l.frameWord & RepFrame::Top)
                    p.drawLine(in.topLeft(), in.topRight());
                if (l.frameWord & RepFrame::Bottom)
                    p.drawLine(in.bottomLeft(), in.bottomRight());
                if (l.frameWord & RepFrame::Left)
                    p.drawLine(in.topLeft(), in.bottomLeft());
                if (l.frameWord & RepFrame::Right)
                    p.drawLine(in.topRight(), in.bottomRight());
            }
            p.setPen(fromColorRef(l.font.color));
            const int align = (l.hAlign == 1 ? Qt::AlignRight : l.hAlign == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                              (l.vAlign == 1 ? Qt::AlignTop : l.vAlign == 5 ? Qt::AlignVCenter : Qt::AlignBottom);
            p.drawText(QRect(l.x + 4, top + pad, l.width - 8, h - 2 * pad), align, l.text);
        }
        p.setPen(Qt::blue);
        p.drawLine(0, row.y + row.height - 1, width(), row.y + row.height - 1);
        if (row.flags & RepRowFlag::Underline)
            p.drawLine(0, row.y + row.height - 4, width(), row.y + row.height - 4);
    }
}

void TRepCanvas::mousePressEvent(QMouseEvent *event)
{
    QList<TSorProperty> &rows = m_editor->Rows();
    QList<Tlabelproperty> &labels = m_editor->Labels();
    const QPoint at = event->position().toPoint();
    const bool add = event->modifiers() & Qt::ControlModifier;
    if (!add) {
        for (TSorProperty &r : rows)
            r.selected = false;
        for (Tlabelproperty &l : labels)
            l.selected = false;
    }
    m_dragLabel = -1;
    m_drag = None;
    for (TSorProperty &r : rows) {
        if (r.page != m_editor->CurrentPage() || at.y() < r.y || at.y() >= r.y + r.height)
            continue;
        r.selected = true;
        for (int li : r.labels) {
            Tlabelproperty &l = labels[li];
            if (l.width <= 0 || at.x() < l.x - 4 || at.x() > l.x + l.width + 4)
                continue;
            l.selected = true;
            m_dragLabel = li;
            m_drag = at.x() >= l.x + l.width - 4 ? RightEdge : at.x() <= l.x + 4 ? LeftEdge : Move;
            break;
        }
        break;
    }
    m_lastX = at.x();
    update();
}

void TRepCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragLabel < 0 || m_drag == None || !m_editor->EditRight())
        return;
    Tlabelproperty &l = m_editor->Labels()[m_dragLabel];
    const int dx = event->position().toPoint().x() - m_lastX;
    if (dx == 0)
        return;
    m_lastX = event->position().toPoint().x();
    if (m_drag == Move)
        l.x += dx;
    else if (m_drag == RightEdge)
        l.width += dx;
    else {
        l.x += dx;
        l.width -= dx;
    }
    update();
}

void TRepCanvas::mouseReleaseEvent(QMouseEvent *)
{
    if (m_dragLabel >= 0 && m_drag != None && m_editor->EditRight()) {
        Tlabelproperty &l = m_editor->Labels()[m_dragLabel];
        const int grid = m_editor->GridSize();
        l.x = qBound(0, RepSnap(l.x, grid), width() - 5);
        l.width = RepSnap(l.width, grid);
        if (l.width <= 0)
            l.width = 10;
        m_editor->Changed();
    }
    m_dragLabel = -1;
    m_drag = None;
    update();
}

TkmRiportEditorForm::TkmRiportEditorForm(QWidget *parent) : TZForm(parent, Qt::Window)
{
    SetName(QStringLiteral("kmRiportEditorForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 700);
    TDMRepedit::Ensure();
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    SBtnSave = KMMakeButton(this, "SBtnSave", 0, "Mentés");
    SBtnSave->setToolTip(GetLangText(9002548, QStringLiteral("Riport beállítások mentése")));
    SBtnFirstPage = KMMakeButton(this, "SBtnFirstPage", 0, "|<");
    SBtnPrevPage = KMMakeButton(this, "SBtnPrevPage", 0, "<");
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    SBtnNextPage = KMMakeButton(this, "SBtnNextPage", 0, ">");
    SBtnLastPage = KMMakeButton(this, "SBtnLastPage", 0, ">|");
    btnBoxId = KMMakeButton(this, "btnBoxId", 0, "BOX azonosítók");
    btnBoxId->setCheckable(true);
    GridButton = KMMakeButton(this, "GridButton", 0, "20");
    GridButton->setCheckable(true);
    GridButton->setChecked(true);
    UpDownGrid = new QSpinBox(this);
    UpDownGrid->setObjectName(QStringLiteral("UpDownGrid"));
    UpDownGrid->setRange(5, 100);
    UpDownGrid->setValue(20);
    UpDownGrid->setToolTip(QStringLiteral("Grid méret változtatása"));
    for (QWidget *w : std::initializer_list<QWidget *>{SBtnSave, SBtnFirstPage, SBtnPrevPage, lblPage, SBtnNextPage,
                                                        SBtnLastPage, btnBoxId, GridButton, UpDownGrid})
        tools->addWidget(w);
    tools->addStretch(1);
    outer->addLayout(tools);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *scroll = new QScrollArea(pages);
    canvas = new TRepCanvas(this);
    scroll->setWidget(canvas);
    pages->addTab(scroll, GetLangText(9000772, QStringLiteral("Soreditor")));
    outer->addWidget(pages, 1);
    SBtnSave->setEnabled(false);
    connect(SBtnSave, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { Save(); }); });
    connect(SBtnFirstPage, &QAbstractButton::clicked, this, [this] { SetPage(1); });
    connect(SBtnPrevPage, &QAbstractButton::clicked, this, [this] { SetPage(m_page - 1); });
    connect(SBtnNextPage, &QAbstractButton::clicked, this, [this] { SetPage(m_page + 1); });
    connect(SBtnLastPage, &QAbstractButton::clicked, this, [this] { SetPage(m_pageCount); });
    connect(btnBoxId, &QAbstractButton::toggled, this, [this](bool on) { ShowLabels(on); });
    connect(UpDownGrid, &QSpinBox::valueChanged, this, [this](int v) { GridButton->setText(QString::number(v)); });
}

TkmRiportEditorForm::~TkmRiportEditorForm() = default;

QFont TkmRiportEditorForm::FontOf(const TRepLabelFont &f)
{
    QFont font(f.name == u"Arial" ? QStringLiteral("Liberation Sans") : f.name);
    font.setPixelSize(f.height < 0 ? -f.height : qMax(1, f.height));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    return font;
}

int TkmRiportEditorForm::TextWidth(const Tlabelproperty &l, const QString &text) const
{
    return QFontMetrics(FontOf(l.font)).horizontalAdvance(text);
}

QSize TkmRiportEditorForm::PageSize() const
{
    return m_orientation == u'L' ? QSize(kPrintableLong, kPrintableShort) : QSize(kPrintableShort, kPrintableLong);
}

int TkmRiportEditorForm::GridSize() const
{
    return GridButton->isChecked() ? UpDownGrid->value() : 1;
}

void TkmRiportEditorForm::ApplyRights()
{
    m_editRight = HasRight(QStringLiteral("konyvfunc_all_rip_edit"), false) ||
                  HasRight(QStringLiteral("W-RIP-") + m_id, false);
    m_runRight =
        HasRight(QStringLiteral("konyvfunc_all_rip_fut"), false) || HasRight(QStringLiteral("R-RIP-") + m_id, false);
    GridButton->setEnabled(m_editRight);
    UpDownGrid->setEnabled(m_editRight);
    if (!m_editRight)
        SBtnSave->setEnabled(false);
}

void TkmRiportEditorForm::Changed()
{
    SBtnSave->setEnabled(m_editRight);
}

void TkmRiportEditorForm::OpenReport(const QString &id, const QString &title, int roundType, QChar orientation,
                                     bool compute, bool withParams, bool copy, const QList<masol_rec> &copySources)
{
    m_id = id.trimmed().left(41);
    m_title = title.left(80);
    m_orientation = orientation == u'L' ? QChar(u'L') : QChar(u'P');
    // The layout of a copied report is kept under its own key, never under its source's.
    m_key = RepReportKey(m_id);
    setWindowTitle(m_title);
    TDMRepedit *m = TDMRepedit::Ensure();
    if (!m)
        return;
    const QString screen = TDMRepedit::ScreenId();
    repEditGuarded(this, [&] {
        HomeroShow(4, 10, 1, 1, GetLangText(9200302, QStringLiteral("Lista betöltés")),
                   GetLangText(9200303, QStringLiteral("Ideiglenes adatok törlése:")), QString());
        if (!compute) {
            HomeroSetSecondText(GetLangText(9200304, QStringLiteral("Kis türelmet!")));
            m->Proc(QStringLiteral("EREDMENY_TMP_CLEAR"),
                    {{QStringLiteral("pfej_id"), m_id}, {QStringLiteral("pscreen"), screen}});
        }
        ApplyRights();
        m->roundType = roundType;
        if (compute && !withParams) {
            HomeroSetSecondText(GetLangText(9200305, QStringLiteral("Lista adatok gyűjtése:")));
            m->ComputeReport(m_id, screen);
        }
        HomeroStepMain(GetLangText(9200306, QStringLiteral("Formátum adatok összeállítása:")));
        auto q = repQuery(kLabelSql, {{QStringLiteral("pfejid"), m_id}, {QStringLiteral("PSCREEN_ID"), screen}});
        q->Open();
        QList<QStringList> lines;
        QString rowId;
        bool first = true;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString sor = repEditText(q.get(), "SOR_ID").trimmed();
            if (first || sor != rowId) {
                lines.append({QStringLiteral(" ") + sor, QString()});
                rowId = sor;
                first = false;
            }
            const QString kind = repEditText(q.get(), "LABEL_TIPUS").left(1);
            if (kind.isEmpty())
                continue;
            TRepRowLabel l;
            l.key = repEditText(q.get(), "K_BM98_CIMKE_ID").trimmed();
            l.boxId = repEditText(q.get(), "BOX_AZON").trimmed();
            const QString szoveg = repEditText(q.get(), "SZOVEG");
            if (kind == u"B" || kind == u"S") {
                l.kind = u'B';
                l.text = szoveg;
            } else if (kind == u"C" || kind == u"V") {
                l.kind = kind.at(0);
                l.text = szoveg;
            } else if (kind == u"E") {
                l.kind = u'E';
                l.text = QStringLiteral("-->|");
            } else if (kind == u"N") {
                l.kind = u'N';
                l.excelId = repEditText(q.get(), "EXCEL");
                l.description = szoveg;
                l.text = m->FormatByRoundType(repEditText(q.get(), "OSSZEG").toDouble());
                m_values.insert(l.key, l.text);
            } else if (kind == u"P") {
                l.kind = u'P';
                l.text = QChar(3) + repEditText(q.get(), "PICTURE");
            } else {
                continue;
            }
            const QStringList f = RepRowLineField(l).split(u'\t');
            lines.last() << f.value(0) << f.value(1);
        }
        HomeroStepMain(GetLangText(9200307, QStringLiteral("Formátum feltöltése:")));
        QString stored;
        if (copy)
            for (const masol_rec &source : copySources)
                stored += storedLayout(RepReportKey(source.id));
        else
            stored = storedLayout(m_key);
        build(lines, RepParseLayoutHex(stored));
        if (copy) {
            Save();
            m->Proc(QStringLiteral("BM98FEJ_MASOLAS_TORL"), {{QStringLiteral("bm98fej_id"), m_id}});
        }
        HomeroClose();
    });
    if (TfrmBM98_New *list = ReportListWindow(); list && list->fejgr_kombo->count() == 1)
        list->close();
}

QString TkmRiportEditorForm::storedLayout(const QString &key)
{
    auto q = repQuery({QStringLiteral("select lista_bin from RIPORT_FORM_uj where lista_id = :pfejid order by "
                                      "lista_id, seq_id")},
                      {{QStringLiteral("pfejid"), key}});
    q->Open();
    QString text;
    for (q->First(); !q->Eof(); q->Next())
        text += repEditText(q.get(), "LISTA_BIN");
    return text;
}

void TkmRiportEditorForm::build(const QList<QStringList> &rowLines, const QList<TRepLayoutRecord> &records)
{
    SBtnSave->setEnabled(false);
    m_rows.clear();
    m_labels.clear();
    TDMRepedit *m = TDMRepedit::Instance();
    // Labels of a copied report find their source's record through the copy mapping.
    QHash<QString, QString> copied;
    {
        auto q = repQuery({QStringLiteral("select uj_cimke, regi_cimke from rip_masol_temp where fej_id = :pfejid")},
                          {{QStringLiteral("pfejid"), m_id}});
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            copied.insert(repEditText(q.get(), "UJ_CIMKE").trimmed(), repEditText(q.get(), "REGI_CIMKE").trimmed());
    }
    int running = 0, seq = 0;
    for (int n = 0; n < rowLines.size(); ++n) {
        const TRepRowLine line = RepParseRowLine(rowLines.at(n).join(u'\t'));
        TSorProperty row;
        row.number = n;
        row.key = line.rowKey;
        int x = 0;
        for (const TRepRowLabel &pl : line.labels) {
            Tlabelproperty l;
            l.seq = ++seq;
            l.rowNumber = n;
            l.index = int(row.labels.size());
            l.kind = pl.kind;
            l.key = pl.key;
            l.excelId = pl.excelId;
            l.description = pl.description;
            l.boxId = pl.boxId;
            l.rowKey = row.key;
            l.templateText = pl.text;
            l.text = pl.kind == u'V' && m ? m->EvalVariable(pl.text) : pl.text;
            l.hAlign = pl.kind == u'N' ? 1 : 0;
            const QFontMetrics fm(FontOf(l.font));
            l.height = fm.height();
            l.width = l.text.isEmpty() ? 0 : fm.horizontalAdvance(l.text) + 8;
            if (l.kind != u' ' && l.kind != u'a') {
                if (l.height == 0)
                    l.height = 16;
                if (l.width == 0)
                    l.width = 40;
            }
            l.x = x;
            x += fm.horizontalAdvance(QStringLiteral(" ") + l.text + QStringLiteral(" "));
            const QString lookup = copied.value(l.key, l.key);
            if (const TRepLayoutRecord *r = RepFindLayoutRecord(records, lookup)) {
                l.spare = r->spare;
                l.hAlign = r->hAlign;
                l.vAlign = r->vAlign;
                l.x = r->x;
                l.frameWord = RepNormaliseFrameWord(r->frameWord);
                l.font = r->font;
                l.background = fromColorRef(r->labelColor);
                l.height = qMax(5, r->labelHeight);
                l.flag = r->flag;
                l.width = RepNormaliseWidth(l.kind, r->labelWidth, TextWidth(l, l.text) + 3);
                row.color = fromColorRef(r->rowColor);
                row.height = qMax(5, r->rowHeight);
                row.flags = r->rowFlags;
                if (row.flags & RepRowFlag::Header)
                    row.kind = u'H';
            }
            m_labels.append(l);
            row.labels.append(int(m_labels.size()) - 1);
        }
        running += line.cycleStarts;
        row.cycleLevel = running;
        row.innerLevel = running - line.cycleEnds;
        running = row.innerLevel;
        if (line.cycleStarts > 0 && m) {
            row.cycleCaption = line.lastCycleText.left(60);
            TZRpcClientDBStoredProc sp;
            TKMDataModule *km = TKMDataModule::Instance();
            sp.SetSession(km ? km->Session() : nullptr);
            sp.SetBackendName(QStringLiteral("accounting"));
            sp.SetStoredProcName(QStringLiteral("get_dim_id_from_bmcimke"));
            sp.ParamByName(QStringLiteral("pk_bm98_cimke_id")) = {QStringLiteral("pk_bm98_cimke_id"), ftString,
                                                                   qiro::ParamType::Input, line.lastCycleKey};
            sp.ExecProc();
            const qiro::Param *res = sp.Params().findParam(QStringLiteral("result"));
            const qiro::Param *kind = sp.Params().findParam(QStringLiteral("plabel_type"));
            row.cycleDim = res ? res->value.toInt() : 0;
            const QString k = kind ? kind->value.toString() : QString();
            row.kind = k.isEmpty() ? QChar(u' ') : k.at(0);
        }
        std::sort(row.labels.begin(), row.labels.end(),
                  [this](int a, int b) { return m_labels.at(a).x < m_labels.at(b).x; });
        m_rows.append(row);
    }
    Paginate();
}

void TkmRiportEditorForm::Paginate()
{
    QList<TRepRowPlace> places;
    for (const TSorProperty &r : m_rows)
        places.append({r.height, r.flags, 1, 0});
    m_pageCount = qMax(1, RepPaginate(places, PageSize().height()));
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].page = places.at(i).page;
        m_rows[i].y = places.at(i).y;
        for (int li : m_rows.at(i).labels)
            m_labels[li].y = m_rows.at(i).y;
    }
    if (m_page > m_pageCount)
        m_page = m_pageCount;
    canvas->resize(PageSize());
    refreshPageControls();
}

void TkmRiportEditorForm::SetPage(int page)
{
    m_page = qBound(1, page, m_pageCount);
    refreshPageControls();
}

void TkmRiportEditorForm::refreshPageControls()
{
    lblPage->setText(QStringLiteral("%1 / %2").arg(m_page).arg(m_pageCount));
    SBtnFirstPage->setEnabled(m_page > 1);
    SBtnPrevPage->setEnabled(m_page > 1);
    SBtnNextPage->setEnabled(m_page < m_pageCount);
    SBtnLastPage->setEnabled(m_page < m_pageCount);
    canvas->update();
}

void TkmRiportEditorForm::ShowLabels(bool boxIds)
{
    m_boxIds = boxIds;
    for (Tlabelproperty &l : m_labels) {
        if (l.kind == u'N')
            l.text = boxIds ? l.boxId : m_values.value(l.key, l.text);
        else if (l.kind == u'V')
            l.text = boxIds ? QStringLiteral("<") + l.templateText + QStringLiteral(">")
                            : (TDMRepedit::Instance() ? TDMRepedit::Instance()->EvalVariable(l.templateText)
                                                      : l.templateText);
    }
    canvas->update();
}

QStringList TkmRiportEditorForm::RowTexts(int row) const
{
    QStringList out;
    if (row < 0 || row >= m_rows.size())
        return out;
    for (int li : m_rows.at(row).labels)
        if (m_labels.at(li).kind != u' ' && m_labels.at(li).kind != u'a')
            out << m_labels.at(li).text;
    return out;
}

void TkmRiportEditorForm::Save()
{
    TDMRepedit *m = TDMRepedit::Ensure();
    if (!m || !m_editRight)
        return;
    SBtnSave->setEnabled(false);
    HomeroShow(4, 10, 1, 1, GetLangText(9200311, QStringLiteral("Mentés")),
               GetLangText(9200312, QStringLiteral("Törlés")), QString());
    HomeroStepMain(GetLangText(9200313, QStringLiteral("Mentés ellenőrzése")));
    QList<TRepLayoutRecord> records;
    for (const TSorProperty &row : m_rows) {
        // Rows of an expanded cycle are never stored.
        if (row.temporary)
            continue;
        for (int li : row.labels) {
            const Tlabelproperty &l = m_labels.at(li);
            TRepLayoutRecord r;
            r.spare = l.spare;
            r.hAlign = l.hAlign;
            r.vAlign = l.vAlign;
            r.x = l.x;
            r.frameWord = l.frameWord;
            r.font = l.font;
            r.labelColor = toColorRef(l.background);
            r.rowColor = toColorRef(row.color);
            r.labelHeight = l.height;
            r.rowHeight = row.height;
            r.rowFlags = row.flags;
            r.labelWidth = l.width;
            r.key = l.key;
            r.flag = l.flag;
            records.append(r);
        }
    }
    const QString temp = m_key + QStringLiteral("_temp");
    HomeroStepMain(GetLangText(9200314, QStringLiteral("Régi formátum törlése")));
    repQuery({QStringLiteral("delete from RIPORT_FORM_uj where LISTA_ID = :plista_id")},
             {{QStringLiteral("plista_id"), temp}})
        ->ExecSQL();
    HomeroStepMain(GetLangText(9200315, QStringLiteral("Soronkénti mentés")));
    const QStringList chunks = RepLayoutChunks(RepLayoutHex(records));
    for (int i = 0; i < chunks.size(); ++i) {
        HomeroSetSecondText(QString::number(i + 1));
        repQuery({QStringLiteral("insert into RIPORT_FORM_uj (seq_id, LISTA_ID, LISTA_NEV, LISTA_BIN) values "
                                 "(riport_form_uj_seq.nextval, :plista_id, :plista_nev, :plista_bin)")},
                 {{QStringLiteral("plista_id"), temp},
                  {QStringLiteral("plista_nev"), m_title},
                  {QStringLiteral("plista_bin"), chunks.at(i)}})
            ->ExecSQL();
    }
    m->Proc(QStringLiteral("bm98format_finalize"),
            {{QStringLiteral("plista_id"), m_key}, {QStringLiteral("plista_id_temp"), temp}});
    HomeroClose();
    SBtnSave->setEnabled(m_editRight);
}

void TkmRiportEditorForm::closeEvent(QCloseEvent *event)
{
    if (SBtnSave->isEnabled()) {
        const int answer = AppMessageDlgByID(9001310, mtConfirmation, mbYes | mbNo | mbCancel,
                                             QStringLiteral("Menti a riport beállításait?"));
        if (answer == mrYes) {
            bool saved = false;
            repEditGuarded(this, [&] {
                Save();
                saved = true;
            });
            if (!saved) {
                event->ignore();
                return;
            }
        } else if (answer != mrNo) {
            event->ignore();
            return;
        }
    }
    TZForm::closeEvent(event);
}
