#pragma once
// The translators' editor of the whole language table ("Nyelvi adatok szerkesztése"):
// every text id with its texts, the texts of one id changed in the languages the
// proofreading server grants, each change sent to the server before the local language
// data take it (the open windows follow at once); counting the texts not yet
// translated into a language, searching, and the reference texts that occur under
// more than one id. Closing it after a change asks the language source to save.

#include "controls/zform.h"

#include <QList>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZLanguageSource;
class TZMemTable;

class Tlangeditor_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlangeditor_frm(QWidget *owner = nullptr);
    ~Tlangeditor_frm() override;

    QTabWidget *pctrl_words = nullptr;
    TZcxGrid *gx = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    TZButton *b_new = nullptr;
    TZButton *b_mod = nullptr;
    TZButton *b_close = nullptr;
    QCheckBox *chk_no_list = nullptr;
    QWidget *editpanel_1 = nullptr;
    QWidget *editpanel = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    QList<QLineEdit *> edits; // "E0" (the id), "E1" ... one per language
    QComboBox *cb_search = nullptr;
    QLineEdit *e_id = nullptr;
    TZButton *b_find_id = nullptr;
    QLineEdit *e_sum_tet = nullptr;
    QLineEdit *e_sum_tranlated = nullptr;
    QLineEdit *e_percent = nullptr;
    QWidget *p_nottranslated = nullptr;
    QComboBox *cb_lang_nottranslated = nullptr;
    QCheckBox *chk_not_translated = nullptr;
    QComboBox *cb_lang_dupl = nullptr;
    QProgressBar *pg_dupl = nullptr;
    TZButton *b_stop_dupl = nullptr;
    TZButton *b_load_dupl = nullptr;
    TZcxGrid *gx_dupl = nullptr;
    TZcxGridDBTableView *grid_dupl = nullptr;

    // The window is built for the source's languages; startId opens its texts.
    void Prepare(TZLanguageSource *source, int startId);
    bool Changed() const { return m_changed; }
    bool Editing() const { return m_editing; }
    int ReferenceColumn() const { return m_referenceColumn; }

    // The ids of an enumeration text ("12,13"), else none (the text is a text).
    static QList<int> Getlist(const QString &text);
    // The reference text is a text of two characters or more and the other one is
    // empty or the same.
    static bool not_translated(const QString &reference, const QString &other);

    void b_newClick();
    void b_modClick();
    void b_okClick();
    void b_cancelClick();
    void b_find_idClick();
    void find_not_translateds();
    void load_dupl();
    // Rebuilds the rows shown by the search, the enumeration and the not-translated filters.
    void RefreshView(int focusId = 0);
    int FocusedId() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void startEdit(bool isNew);
    void endEdit();
    void fillstrings(bool clear);
    QStringList textsOf(int id) const;
    bool locateView(int id);

    TZLanguageSource *m_source = nullptr;
    std::unique_ptr<TZMemTable> m_view;
    std::unique_ptr<TDataSource> m_viewSource;
    std::unique_ptr<TZMemTable> m_dupl;
    std::unique_ptr<TDataSource> m_duplSource;
    QList<int> m_idList;
    int m_startId = 0;
    int m_referenceColumn = -1;
    int m_activeColumn = -1;
    bool m_editing = false;
    bool m_newRecord = false;
    bool m_changed = false;
    bool m_counted = false;
    bool m_stop = false;
    bool m_rebuilding = false;
};

// False, after a message naming the language and the reason, when one of the texts
// (one per language) cannot be stored in the language file; the edit box of that
// language (edits in the same order) takes the focus.
bool RefuseUnstorableTexts(const QStringList &texts, const QStringList &languages, const QList<QLineEdit *> &edits);

// Opens the editor at an id (0: none) for the source; with prepareOnly the window is
// only made ready (translation mode being switched on). Nothing happens while it shows.
void OpenLangEditor(int id, TZLanguageSource *source, bool prepareOnly);
// The window, if made (tests and the proofreading session).
Tlangeditor_frm *LangEditorWindow();
void FreeLangEditor();
