/*
 * Runs a modal dialog that edits one server URL and checks it with a live request. AskServerUrl
 * puts the caller's URL into the edit, runs the dialog and hands the text back. Both the test and
 * the insert button go through TestServerUrl, which reports in the result label; insert adds a
 * question when that test fails. The request runs on the calling thread, so the window does not
 * react until it returns.
 */
#include "framework/ui/serverurlform.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/ui/servermanager_p.h"
#include "rpc/rpcsession.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace qiro::detail {

namespace {
// The filter keeps no state: the edit to act on is the watched object, and other kinds of object
// are ignored.
class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // After the focus change, so that the mouse click that gave it does not undo it.
        if (event->type() == QEvent::FocusIn) {
            // The zero timer runs once the events already being handled are done. With the edit as
            // its context object, the call is dropped if the edit is destroyed first.
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
        // False lets the edit handle the event itself; true would swallow the focus change.
        return false;
    }
};
} // namespace

void SelectAllOnEnter(QLineEdit *edit)
{
    // The edit is the filter's parent, so the filter is deleted with it and callers have nothing
    // to free.
    edit->installEventFilter(new SelectAllFilter(edit));
}

} // namespace qiro::detail

TZServerUrlForm::TZServerUrlForm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZServerUrlForm"));
    setWindowTitle(QStringLiteral("Insert"));
    Language()->SetLanguageID(-30016);
    SetUseCaptionPrefix(false);

    UrlLabel = new TZLabel(QStringLiteral("Server URL:"), this);
    UrlLabel->setObjectName(QStringLiteral("UrlLabel"));
    UrlEdit = new TZEdit(this);
    UrlEdit->SetName(QStringLiteral("UrlEdit"));
    // A starting text for a form created directly; AskServerUrl replaces it with the caller's URL.
    UrlEdit->setText(QStringLiteral("http://"));
    UrlEdit->setMinimumWidth(UrlEdit->fontMetrics().averageCharWidth() * 48);
    UrlLabel->setBuddy(UrlEdit);
    qiro::detail::SelectAllOnEnter(UrlEdit);

    ResultLabel = new TZLabel(this);
    ResultLabel->setObjectName(QStringLiteral("ResultLabel"));
    ResultLabel->setWordWrap(true);
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    TestBtn = new TZButton(QStringLiteral("&Test Connection"), this);
    TestBtn->SetName(QStringLiteral("TestBtn"));
    TestBtn->Language()->SetLanguageID(-30177);
    // With auto-default off here and on the cancel button, Enter goes to the insert button, the
    // dialog's default, even while one of these two has the focus.
    TestBtn->setAutoDefault(false);
    CancelBtn = new TZButton(QStringLiteral("&Cancel"), this);
    CancelBtn->SetName(QStringLiteral("CancelBtn"));
    CancelBtn->Language()->SetLanguageID(-103);
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    InsertBtn = new TZButton(QStringLiteral("&Insert"), this);
    InsertBtn->SetName(QStringLiteral("InsertBtn"));
    InsertBtn->Language()->SetLanguageID(-30016);
    InsertBtn->setDefault(true);

    connect(TestBtn, &QPushButton::clicked, this, &TZServerUrlForm::TestBtnClick);
    connect(InsertBtn, &QPushButton::clicked, this, &TZServerUrlForm::InsertBtnClick);

    auto *fields = new QGridLayout;
    fields->addWidget(UrlLabel, 0, 0);
    fields->addWidget(UrlEdit, 0, 1);
    fields->addWidget(ResultLabel, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TestBtn);
    buttons->addStretch();
    buttons->addWidget(InsertBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    UrlEdit->setFocus();
    FinishCreate();
}

TZServerUrlForm::~TZServerUrlForm() = default;

bool TZServerUrlForm::AskServerUrl(QString &url, QWidget *owner)
{
    TZServerUrlForm form(owner);
    form.UrlEdit->setText(url);
    const bool ok = form.exec() == QDialog::Accepted;
    // Copied back after a cancel too, so a caller must look at the result before using url.
    url = form.UrlEdit->text();
    return ok;
}

// Fills the placeholders from the parsed answer. With instance.name "Main", "Connected to
// {s.info.instance.name}" becomes "Connected to Main". A placeholder the text lacks is skipped, so
// a translation may leave some out.
QString TZServerUrlForm::ConnectedToText(const QString &text, const QVariant &serverInfo)
{
    static const char *const paths[][2] = {
        {"instance", "name"}, {"meta", "description"}, {"meta", "name"}, {"meta", "version"}};
    QString result = text;
    for (const auto &path : paths) {
        const QString placeholder =
            QStringLiteral("{s.info.%1.%2}").arg(QLatin1String(path[0]), QLatin1String(path[1]));
        const qsizetype at = result.indexOf(placeholder);
        if (at < 0)
            continue;
        const QVariant parent = JsonReadVar(serverInfo, QLatin1String(path[0]));
        result.replace(at, placeholder.size(), JsonReadStr(parent, QLatin1String(path[1])));
    }
    return result;
}

void TZServerUrlForm::ShowResult(const QString &text, const QColor &color)
{
    QPalette palette = ResultLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    ResultLabel->setPalette(palette);
    ResultLabel->setText(text);
}

bool TZServerUrlForm::TestServerUrl()
{
    ShowResult(GetLangText(-30182, QStringLiteral("Connecting to server")) + QStringLiteral("..."),
               palette().color(QPalette::WindowText));
    // The request below blocks the event loop, so the "Connecting" text has to be painted now; a
    // normal update would come after the result had replaced it.
    ResultLabel->repaint();
    try {
        const QString text = TZRpcClientDBSession::GetServerInfo(UrlEdit->text(), false);
        QVariant info;
        // An empty answer and one that is not valid JSON both end in "status is unknown" below,
        // with the result false. The success text is built from the parsed value.
        if (!text.isEmpty() && JsonParseVar(text, info)) {
            ShowResult(ConnectedToText(
                           GetLangText(-30174, QStringLiteral("Connected to {s.info.instance.name} "
                                                              "running {s.info.meta.description} "
                                                              "({s.info.meta.name}-{s.info.meta.version})")),
                           info),
                       QColor(Qt::darkGreen));
            return true;
        }
        ShowResult(GetLangText(-30173, QStringLiteral("Server status is unknown")), QColor(Qt::red));
    } catch (const Exception &e) {
        // Shows the exception's class before its message, in the form "Error while connecting to
        // server: EClass: message". The exception stops here, so callers see a plain false.
        ShowResult(GetLangText(-30100, QStringLiteral("Error while connecting to server")) +
                       QStringLiteral(": %1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message()),
                   QColor(Qt::red));
    }
    return false;
}

void TZServerUrlForm::TestBtnClick()
{
    TestServerUrl();
}

void TZServerUrlForm::InsertBtnClick()
{
    // The URL is tested anew even if the test button was used, since the text may have changed.
    // The question appears only after a failed test; any answer but Yes leaves the dialog open for
    // editing.
    if (!TestServerUrl() &&
        AppMessageDlg(
            GetLangText(-30099, QStringLiteral("Server is not available. Do you still want add it to the "
                                               "server list?")),
            mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    accept();
}
