#pragma once
// The texts of Qt's standard dialogs and buttons (OK, Cancel, Close, Yes, No ...) in the
// program's language: adapters list those texts with their English defaults and one
// text id each; the active adapter control answers Qt's own translation lookups with
// GetLangText(id, default) and refreshes the open windows whenever the language
// changes. An entry with id 0 keeps Qt's English text. While a control is active, the file
// lists of Qt's file dialogs show their dates and sizes in the session's formats.

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

// One group of texts (one Qt context, such as the buttons' "QPlatformTheme").
class TZQtLanguageAdapter
{
public:
    struct Entry
    {
        const char *name;    // the entry's name ("ZscxOk")
        const char *context; // Qt's translation context
        const char *source;  // Qt's English text
    };
    TZQtLanguageAdapter(QString name, QList<Entry> entries);

    const QString &Name() const { return m_name; }
    int GetCount() const { return int(m_entries.size()); }
    // 0 outside the entries.
    int GetId(int index) const;
    QString GetDefault(int index) const;
    QString EntryName(int index) const;
    // A different id is stored and the entry applied at once; nothing outside the entries.
    void SetId(int index, int id);
    // Takes the translations of every entry in the active language.
    void Apply();
    // How many entries were applied since the adapter was made (each SetId or Apply).
    int AppliedCount() const { return m_applied; }
    // The text for Qt's lookup; null when the adapter has no such entry or the entry no
    // text id (Qt answers those itself).
    QString Translate(const char *context, const char *source) const;

private:
    void applyEntry(int index);

    QString m_name;
    QList<Entry> m_entries;
    QList<int> m_ids;
    QStringList m_texts;
    int m_applied = 0;
};

// Owns the adapters; at most one control is active, the one whose texts Qt shows.
class TZQtLanguageControl : public QObject
{
    Q_OBJECT
public:
    explicit TZQtLanguageControl(QObject *owner = nullptr);
    ~TZQtLanguageControl() override;

    bool Active() const;
    void SetActive(bool value);
    int AdapterCount() const { return int(m_adapters.size()); }
    TZQtLanguageAdapter *GetAdapter(int index) const;
    // Applies every adapter and lets the open windows take the texts.
    void ApplyAll();

    static TZQtLanguageControl *ActiveControl();

protected:
    // Qt's own file dialog, as it comes up: its file list shows dates and sizes as the
    // session reads them, not by the workstation's locale.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<std::unique_ptr<TZQtLanguageAdapter>> m_adapters;
    // Qt's own translation of its dialogs (the file dialog's labels, the context menus of
    // edits) for the program's language, below the program's texts.
    void followQtTranslation();

    class Translator;
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslation;
    QString m_qtLanguage;
};

// Activates the control and sets the text ids of its entries.
void SetupQtLanguageTable(TZQtLanguageControl *control);
// The program's control, made at start when an application object exists.
void InstallQtLanguageAdapters();
