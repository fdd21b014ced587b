#pragma once
// Translation mode: the texts of the running program are corrected by a translator.
// While it is on, the language data come from the server with the translator's rights
// per language, every correction goes to the server first and then into the local
// language data (the open windows follow at once), and closing the language editor
// after a correction saves the language file.

#include <QString>
#include <QStringList>

class QObject;
class TZCustomDbLanguageSource;
class TZLanguageSource;
class TZMemTable;

// The translator's session: who corrects which language source.
class TCorrixSession
{
public:
    explicit TCorrixSession(const QString &serverUrl);

    bool Login(const QString &userName, TZLanguageSource *source);
    // The language source's handlers while translation mode is on: editing a text id
    // opens the language editor at it; saving writes the language file.
    void EditingHandler(QObject *sender, int textId);
    void SaveHandler(QObject *sender);
    // The translator's password change.
    void ChangePassword();

    const QString &ServerUrl() const { return m_serverUrl; }
    const QString &UserName() const { return m_userName; }
    TZLanguageSource *Source() const { return m_source; }

private:
    QString m_serverUrl;
    QString m_userName;
    TZLanguageSource *m_source = nullptr;
};

// The session, or none outside translation mode.
TCorrixSession *ProofreadingSession();
// The translator's right for a language id (index + 1; 0: adding ids); a negative id
// asks whether any right is granted.
bool HasLanguageRight(int languageId);
// Fills the language data and the rights from the server; false (after an error box
// with message) when the translator has no right at all.
bool FetchProofreadingData(TZMemTable *languageData, TZMemTable *rights, const QString &message);
// Sends the texts of one id (one per language, in language order); true when the
// server stored every one of them.
bool WriteTexts(int textId, const QStringList &texts);
// Ends the session and frees the language editor.
void FreeProofreading();
// The main window's switch: on (with at least two languages) or off again; true when
// translation mode is on afterwards.
bool ToggleTranslationMode(TZCustomDbLanguageSource *source);
