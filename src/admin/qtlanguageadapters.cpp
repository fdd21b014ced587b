#include "admin/qtlanguageadapters.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/sessionlocale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QStyle>
#include <QTreeView>
#include <QLocale>
#include <QTranslator>

namespace {

TZQtLanguageControl *g_qlaActive = nullptr;
bool g_qlaHandlerRegistered = false;

// The button texts of the standard dialogs (QDialogButtonBox, QMessageBox and the file,
// colour, font and input dialogs take them from here).
const QList<TZQtLanguageAdapter::Entry> &qlaButtonEntries()
{
    static const QList<TZQtLanguageAdapter::Entry> entries{
        {"ZscxOk", "QPlatformTheme", "OK"},
        {"ZscxCancel", "QPlatformTheme", "Cancel"},
        {"ZscxClose", "QPlatformTheme", "Close"},
        {"ZscxYes", "QPlatformTheme", "&Yes"},
        {"ZscxNo", "QPlatformTheme", "&No"},
        {"ZscxSave", "QPlatformTheme", "Save"},
        {"ZscxOpen", "QPlatformTheme", "Open"},
        {"ZscxApply", "QPlatformTheme", "Apply"},
        {"ZscxHelp", "QPlatformTheme", "Help"},
    };
    return entries;
}

// The texts of the file dialog.
const QList<TZQtLanguageAdapter::Entry> &qlaFileDialogEntries()
{
    static const QList<TZQtLanguageAdapter::Entry> entries{
        {"ZsFileDialogLookIn", "QFileDialog", "Look in:"},
        {"ZsFileDialogFileName", "QFileDialog", "File &name:"},
        {"ZsFileDialogFileType", "QFileDialog", "Files of type:"},
        {"ZsFileDialogOpen", "QFileDialog", "&Open"},
        {"ZsFileDialogSave", "QFileDialog", "&Save"},
        // The type the file list gives a folder. Qt 6 asks for it in the icon provider's
        // context, which the distributions' catalogues of Qt 6.4 do not carry yet (they
        // have it under the file dialog's old one): the program names it itself.
        {"ZsFileDialogFolder", "QAbstractFileIconProvider", "Folder"},
    };
    return entries;
}

// The locale name of a language of the language file, whose columns carry the
// languages' own names ("Magyar"); empty for English and for a name Qt does not know.
QString qlaLocaleOf(const QString &languageName)
{
    // Qt's own texts are English: an English session loads no translation of them.
    const std::optional<QLocale> locale = qiro::LanguageLocale(languageName);
    if (!locale || locale->language() == QLocale::English)
        return QString();
    return locale->name().section(u'_', 0, 0);
}

// The file list of Qt's file dialog with its modification times in the program's short
// date and time and its sizes in the session's language. Qt formats both by the
// workstation's locale, which on one set to C or to English reads "2 Jan 2027 12:16:57"
// and "45.19 KiB" in a Hungarian session.
class QlaFileListFormats : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (source.column()) {
        case 1:
            // A folder has no size of its own to show.
            if (!files->isDir(source))
                return qiro::SessionLocale().formattedDataSize(files->size(source));
            break;
        case 3:
            return qiro::ShortDateTimeText(files->lastModified(source));
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

void qlaLanguageChanged(TZLanguageSource *)
{
    if (TZQtLanguageControl *control = TZQtLanguageControl::ActiveControl())
        control->ApplyAll();
}

} // namespace

// ---------------------------------------------------------------------------------

TZQtLanguageAdapter::TZQtLanguageAdapter(QString name, QList<Entry> entries)
    : m_name(std::move(name)), m_entries(std::move(entries))
{
    m_ids.fill(0, m_entries.size());
    for (const Entry &e : std::as_const(m_entries))
        m_texts << QString::fromLatin1(e.source);
}

int TZQtLanguageAdapter::GetId(int index) const
{
    return index >= 0 && index < m_ids.size() ? m_ids.at(index) : 0;
}

QString TZQtLanguageAdapter::GetDefault(int index) const
{
    return index >= 0 && index < m_entries.size() ? QString::fromLatin1(m_entries.at(index).source) : QString();
}

QString TZQtLanguageAdapter::EntryName(int index) const
{
    return index >= 0 && index < m_entries.size() ? QString::fromLatin1(m_entries.at(index).name) : QString();
}

void TZQtLanguageAdapter::SetId(int index, int id)
{
    if (index < 0 || index >= m_ids.size() || m_ids.at(index) == id)
        return;
    m_ids[index] = id;
    applyEntry(index);
}

void TZQtLanguageAdapter::Apply()
{
    for (int i = 0; i < m_entries.size(); ++i)
        applyEntry(i);
}

void TZQtLanguageAdapter::applyEntry(int index)
{
    // Without a source, a language or an id the English text stays.
    m_texts[index] = GetLangText(m_ids.at(index), GetDefault(index), false);
    ++m_applied;
}

QString TZQtLanguageAdapter::Translate(const char *context, const char *source) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (qstrcmp(m_entries.at(i).context, context) == 0 && qstrcmp(m_entries.at(i).source, source) == 0)
            // An entry without a text id is Qt's to answer (its own translation, else
            // its English text).
            return m_ids.at(i) ? m_texts.at(i) : QString();
    return QString();
}

// ---------------------------------------------------------------------------------

class TZQtLanguageControl::Translator : public QTranslator
{
public:
    explicit Translator(TZQtLanguageControl *control) : m_control(control) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (!m_control->Active() || !context || !sourceText)
            return QString();
        for (int i = 0; i < m_control->AdapterCount(); ++i) {
            const QString text = m_control->GetAdapter(i)->Translate(context, sourceText);
            if (!text.isNull())
                return text;
        }
        return QString();
    }

private:
    TZQtLanguageControl *m_control;
};

TZQtLanguageControl::TZQtLanguageControl(QObject *owner) : QObject(owner), m_translator(std::make_unique<Translator>(this))
{
    m_adapters.push_back(std::make_unique<TZQtLanguageAdapter>(QStringLiteral("Buttons"), qlaButtonEntries()));
    m_adapters.push_back(std::make_unique<TZQtLanguageAdapter>(QStringLiteral("FileDialog"), qlaFileDialogEntries()));
    if (!g_qlaHandlerRegistered) {
        RegisterLanguageHandler(&qlaLanguageChanged);
        g_qlaHandlerRegistered = true;
    }
    SetActive(true);
}

TZQtLanguageControl::~TZQtLanguageControl()
{
    SetActive(false);
}

bool TZQtLanguageControl::Active() const
{
    return g_qlaActive == this;
}

void TZQtLanguageControl::SetActive(bool value)
{
    if (value == Active())
        return;
    if (value) {
        if (g_qlaActive)
            g_qlaActive->SetActive(false);
        g_qlaActive = this;
        if (QCoreApplication::instance()) {
            QCoreApplication::installTranslator(m_translator.get());
            QCoreApplication::instance()->installEventFilter(this);
        }
        ApplyAll();
    } else {
        g_qlaActive = nullptr;
        if (QCoreApplication::instance()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QCoreApplication::removeTranslator(m_translator.get());
            if (m_qtTranslation)
                QCoreApplication::removeTranslator(m_qtTranslation.get());
        }
        m_qtTranslation.reset();
        m_qtLanguage.clear();
    }
}

void TZQtLanguageControl::followQtTranslation()
{
    TZLanguageSource *source = GetLanguageSource();
    const QString language = source && source->IsActive()
                                 ? qlaLocaleOf(source->Languages().value(source->ActiveLanguage()))
                                 : QString();
    if (language == m_qtLanguage && (m_qtTranslation || language.isEmpty()))
        return;
    if (m_qtTranslation)
        QCoreApplication::removeTranslator(m_qtTranslation.get());
    m_qtTranslation.reset();
    m_qtLanguage = language;
    if (language.isEmpty())
        return;
    auto translation = std::make_unique<QTranslator>();
    if (!translation->load(QStringLiteral("qtbase_") + language,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // Installed before the program's own translator is installed again, so that the
    // program's texts stay the ones looked up first.
    QCoreApplication::installTranslator(translation.get());
    m_qtTranslation = std::move(translation);
}

bool TZQtLanguageControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        // Only Qt's own dialog has the file list; a native one formats its own.
        auto *dialog = qobject_cast<QFileDialog *>(watched);
        auto *list = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        if (list && !dialog->proxyModel()) {
            // The columns keep the widths and order the dialog gave them; the program's file
            // list hook sizes them to what they show (InstallFileListColumnsHook).
            const QByteArray columns = list->header()->saveState();
            dialog->setProxyModel(new QlaFileListFormats(dialog));
            list->header()->restoreState(columns);
        }
    }
    return QObject::eventFilter(watched, event);
}

TZQtLanguageAdapter *TZQtLanguageControl::GetAdapter(int index) const
{
    return index >= 0 && index < int(m_adapters.size()) ? m_adapters.at(size_t(index)).get() : nullptr;
}

void TZQtLanguageControl::ApplyAll()
{
    for (const auto &adapter : m_adapters)
        adapter->Apply();
    // Installing again sends the language-change event: open windows take the texts.
    if (Active() && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(m_translator.get());
        followQtTranslation();
        QCoreApplication::installTranslator(m_translator.get());
    }
}

TZQtLanguageControl *TZQtLanguageControl::ActiveControl()
{
    return g_qlaActive;
}

void SetupQtLanguageTable(TZQtLanguageControl *control)
{
    control->SetActive(true);
    // The program's own OK, Cancel, Close, Yes and No and the file list's "Folder"; the
    // other entries keep Qt's texts.
    const struct
    {
        int adapter;
        int entry;
        int id;
    } ids[] = {{0, 0, 1000035}, {0, 1, 1000036}, {0, 2, 1000037}, {0, 3, -100}, {0, 4, -101}, {1, 5, 2204394}};
    for (const auto &i : ids)
        if (TZQtLanguageAdapter *adapter = control->GetAdapter(i.adapter))
            adapter->SetId(i.entry, i.id);
}

namespace {

void qlaInstallNow()
{
    static TZQtLanguageControl *control = nullptr;
    if (control || !QCoreApplication::instance())
        return;
    control = new TZQtLanguageControl(QCoreApplication::instance());
    SetupQtLanguageTable(control);
}

} // namespace

void InstallQtLanguageAdapters()
{
    // The program registers its modules before it makes its application object: the
    // control is then made with the application, before any window or language.
    static bool deferred = false;
    if (!QCoreApplication::instance()) {
        if (!deferred)
            qAddPreRoutine(&qlaInstallNow);
        deferred = true;
        return;
    }
    qlaInstallNow();
}
