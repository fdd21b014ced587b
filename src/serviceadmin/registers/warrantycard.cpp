/*
 * Edits the two rich-text templates of a printed card together with the height each one gets. Load
 * takes the heights from jotalas_rtf and the texts from the server's file store by way of a local
 * temp file; Save sends both back the same way. m_header and m_body hold the accepted heights.
 * These can change from a spin box or from dragging the window, so signal blockers and m_sizing
 * keep one change from starting another. ShowWarrantyCardTemplates keeps the order needed:
 * construct, Load, then exec.
 */
#include "serviceadmin/registers/warrantycard.h"

#include "base/advutils.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/screenroom.h"
#include "controls/zbuttons.h"
#include "documents/report/rtfreader.h"
#include "documents/report/rtfwriter.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;

namespace {

// These heights are set on the panels and also enter the window arithmetic: fitWindow adds them to
// the header and body, resizeEvent subtracts them again. With kWcFrame they make 149 + 40 + 39 =
// 228.
constexpr int kWcTopPanel = 149;
constexpr int kWcBottomPanel = 40;
// What the window's frame and spacing take besides the panels and the editors.
constexpr int kWcFrame = 39;

const char kWcHeadFile[] = "jotallas_head.rtf";
const char kWcBodyFile[] = "jotallas_body.rtf";

QString wcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZCopy *wcCopy()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    return session ? session->GetCopy() : nullptr;
}

// The template of the server's file into the editor; a missing file leaves it empty.
void wcLoadTemplate(const char *name, QTextEdit *editor)
{
    // Cleared before the checks, so a missing connection or temp folder also ends in an empty
    // editor and not in an earlier text.
    editor->clear();
    TZCopy *copy = wcCopy();
    const QString folder = qiro::PrivateTempFolder();
    const QString server = QStringLiteral("rtf/") + QString::fromLatin1(name);
    if (!copy || folder.isEmpty() || !copy->ExistsOnServer(server))
        return;
    const QString local = folder + QString::fromLatin1(name);
    copy->ReadFromServer(server, local);
    QFile file(local);
    // At most 16 * 1024 * 1024 = 16,777,216 bytes are read. A local copy that cannot be opened
    // leaves the editor empty without an error.
    if (file.open(QIODevice::ReadOnly))
        qiro::report::ReadRtfIntoDocument(file.read(16 * 1024 * 1024), *editor->document());
    file.close();
    QFile::remove(local);
}

// A missing connection or temp folder is an exception here, while loading passes over it: a quiet
// return would let Save report success for a text that was not stored.
void wcSaveTemplate(const char *name, const QTextEdit *editor)
{
    TZCopy *copy = wcCopy();
    const QString folder = qiro::PrivateTempFolder();
    if (!copy || folder.isEmpty())
        throw Exception(QStringLiteral("The warranty card's template cannot be stored: no connection."));
    const QString local = folder + QString::fromLatin1(name);
    QFile file(local);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("The template file cannot be written: %1").arg(local));
    file.write(qiro::report::WriteRtfFromDocument(*editor->document()));
    // Closing flushes the buffered text to disk before the transfer below reads the file.
    file.close();
    try {
        copy->WriteToServer(local, QStringLiteral("rtf/"), QString::fromLatin1(name));
    } catch (...) {
        // The local copy is removed on failure too; the error is passed on for Save to show.
        QFile::remove(local);
        throw;
    }
    QFile::remove(local);
}

} // namespace

Tjotallas_frm::Tjotallas_frm(QWidget *owner) : TZForm(owner)
{
    // Designed for a larger screen: on a small one what does not fit scrolls.
    SetScrollWhenTooLarge(true);
    SetName(QStringLiteral("jotallas_frm"));
    setWindowTitle(wcText(0, "Jótálási jegy "));

    pnl_top = new QWidget(this);
    pnl_top->setObjectName(QStringLiteral("pnl_top"));
    pnl_top->setFixedHeight(kWcTopPanel);
    auto *top = new QHBoxLayout(pnl_top);
    auto *captions = new QVBoxLayout;
    // The card's printed fields, as a reminder of what the template surrounds.
    for (const auto &[id, text] : std::initializer_list<std::pair<int, const char *>>{
             {1011376, "Vevő neve :......................................."},
             {1011375, "Gépkocsi rendszáma:........................."},
             {1011370, "Javítási költség:................................."},
             {1011369, "Km óra állása:...................................."},
             {1003188, "Számlaszám:......................................"},
             {1011371, "Fogyasztónak visszaadás dátuma........."}})
        captions->addWidget(new QLabel(wcText(id, text), pnl_top));
    top->addLayout(captions, 1);
    ud_header = new QSpinBox(pnl_top);
    ud_header->setObjectName(QStringLiteral("ud_header"));
    ud_header->setRange(10, 500);
    top->addWidget(ud_header, 0, Qt::AlignBottom);

    re_head = new QTextEdit(this);
    re_head->setObjectName(QStringLiteral("re_head"));
    re_body = new QTextEdit(this);
    re_body->setObjectName(QStringLiteral("re_body"));

    pnl_bottom = new QWidget(this);
    pnl_bottom->setObjectName(QStringLiteral("pnl_bottom"));
    pnl_bottom->setFixedHeight(kWcBottomPanel);
    auto *bottom = new QHBoxLayout(pnl_bottom);
    ud_body = new QSpinBox(pnl_bottom);
    ud_body->setObjectName(QStringLiteral("ud_body"));
    ud_body->setRange(100, 1000);
    b_ok = new TZButton(wcText(1000035, "Ok"), pnl_bottom);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new TZButton(wcText(1000036, "Cancel"), pnl_bottom);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    bottom->addWidget(ud_body);
    bottom->addStretch(1);
    bottom->addWidget(b_ok);
    bottom->addWidget(b_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(pnl_top);
    layout->addWidget(re_head);
    // The stretch gives the body whatever height the panels and the fixed header leave, so the
    // body is resized by resizing the window.
    layout->addWidget(re_body, 1);
    layout->addWidget(pnl_bottom);
    setMinimumWidth(736);
    setMaximumWidth(744);
    setMaximumHeight(1200);

    // Connected after all controls exist: setRange lifts ud_header from 0 to 10, and a handler run
    // at that point would use re_body before it is created.
    connect(ud_header, &QSpinBox::valueChanged, this, &Tjotallas_frm::headerHeightChanged);
    connect(ud_body, &QSpinBox::valueChanged, this, &Tjotallas_frm::bodyHeightChanged);
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Without the right the templates can still be opened and read, but not stored.
    b_ok->setEnabled(HasRight(QStringLiteral("service_params"), false));
    FinishCreate();
}

void Tjotallas_frm::Load()
{
    const QList<QVariantMap> rows =
        md::RegisterQueryRows(QStringLiteral("select sor, rtf_height from jotalas_rtf order by 1"));
    // The minimums, 10 and 100, stand in for a row the table does not hold; that row's template is
    // then not loaded either.
    m_header = ud_header->minimum();
    m_body = ud_body->minimum();
    for (const QVariantMap &row : rows) {
        const int sor = row.value(QStringLiteral("SOR")).toInt();
        const int height = row.value(QStringLiteral("RTF_HEIGHT")).toInt();
        if (sor == 1) {
            wcLoadTemplate(kWcHeadFile, re_head);
            // A height outside the range is brought to its edge: an empty one reads as 0 and
            // becomes 10, while 700 becomes 500.
            m_header = std::clamp(height, ud_header->minimum(), ud_header->maximum());
        } else if (sor == 2) {
            wcLoadTemplate(kWcBodyFile, re_body);
            m_body = std::clamp(height, ud_body->minimum(), ud_body->maximum());
        }
    }
    m_sizing = true;
    {
        // Signals are held back because headerHeightChanged would replace the m_body just loaded
        // with the height the editor has at that moment.
        const QSignalBlocker header(ud_header), body(ud_body);
        ud_header->setValue(m_header);
        ud_body->setValue(m_body);
    }
    re_head->setFixedHeight(m_header);
    m_sizing = false;
    fitWindow();
}

void Tjotallas_frm::fitWindow()
{
    m_sizing = true;
    // As tall as the card, as far as the screen goes: the body editor gives way, its
    // stored height stays.
    const int room = WindowRoomOnScreen(this).height();
    // A header of 200 and a body of 600 ask for 200 + 600 + 228 = 1028. If the screen has room for
    // 900, the window gets 900 and the body editor shows 128 less, while m_body stays 600.
    resize(width(), std::min({maximumHeight(), room, m_header + m_body + kWcTopPanel + kWcBottomPanel + kWcFrame}));
    m_sizing = false;
}

void Tjotallas_frm::headerHeightChanged(int value)
{
    // The spin box ranges alone would allow 500 + 1000, so the sum is checked. With the body 600
    // high, a header of 294 just fits (294 + 600 + 149 = 1043) and 295 is refused.
    if (value + re_body->height() + kWcTopPanel > kMaxHeight) {
        // Refused: the control goes back to the height the header has.
        const QSignalBlocker block(ud_header);
        ud_header->setValue(m_header);
        return;
    }
    m_header = value;
    re_head->setFixedHeight(value);
    // The body keeps the height it has on screen, so the window grows or shrinks for the header as
    // far as the screen allows.
    m_body = re_body->height();
    fitWindow();
}

void Tjotallas_frm::bodyHeightChanged(int value)
{
    if (m_sizing)
        return;
    // The same limit from the body's side. A refused value returns to m_body with signals blocked,
    // so this handler is not entered again.
    if (value + re_head->height() + kWcTopPanel > kMaxHeight) {
        const QSignalBlocker block(ud_body);
        ud_body->setValue(m_body);
        return;
    }
    m_body = value;
    fitWindow();
}

void Tjotallas_frm::resizeEvent(QResizeEvent *event)
{
    TZForm::resizeEvent(event);
    // A window made taller or shorter by hand (the window system's resize) gives the body
    // its new height; the program's own fitting of the window into a smaller screen on
    // show is no change of the card's body.
    if (m_sizing || !isVisible() || !event->spontaneous())
        return;
    // The reverse of fitWindow: a window dragged to 1100 with a header of 200 gives a body of 1100
    // - 200 - 228 = 672.
    m_body = std::max(0, event->size().height() - m_header - kWcTopPanel - kWcBottomPanel - kWcFrame);
    const QSignalBlocker block(ud_body);
    // The spin box holds the value to its own range, and Save stores what the spin box shows, so a
    // body dragged below 100 is stored as 100.
    ud_body->setValue(m_body);
}

bool Tjotallas_frm::Save()
{
    try {
        // The files go first, so the heights are written only after both templates have been sent.
        wcSaveTemplate(kWcHeadFile, re_head);
        wcSaveTemplate(kWcBodyFile, re_body);
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm)
            return false;
        TZRpcClientDBQuery *q = dm->Q();
        q->Close();
        // One block with its own commit, so the two heights change together.
        q->SetSql(
            {QStringLiteral("begin update jotalas_rtf set rtf_height = :phead_height where sor = 1; update "
                            "jotalas_rtf set rtf_height = :pbody_height where sor = 2;  commit; end;")});
        md::SetRegisterParam(*q, QStringLiteral("phead_height"), ud_header->value());
        md::SetRegisterParam(*q, QStringLiteral("pbody_height"), ud_body->value());
        q->ExecSQL();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return false;
    }
    return true;
}

void ShowWarrantyCardTemplates()
{
    Tjotallas_frm window(QApplication::activeWindow());
    try {
        // A failed load reports the error and returns before exec, so half-read templates are not
        // offered for editing and cannot be saved over the stored ones.
        window.Load();
    } catch (const std::exception &e) {
        md::ShowRegisterError(nullptr, e);
        return;
    }
    window.exec();
}
