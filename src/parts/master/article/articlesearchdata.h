#pragma once
// The part editor's search data ("Searh data"): the part's user statistical codes
// (with a row for each type its group requires and it lacks), its substitutes in both
// directions, its special search values, its replacement group and its invoice part
// numbers. Each list is
// changed at once by its own server call; every change marks the part's details changed
// so that it is sent again where parts are sent.

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class TDataSource;
class TZButton;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TArticleSearchDataPage : public QWidget
{
    Q_OBJECT
public:
    explicit TArticleSearchDataPage(QWidget *parent = nullptr);
    ~TArticleSearchDataPage() override;

    QLabel *l_number = nullptr, *l_name = nullptr;
    QCheckBox *chk_subs_d = nullptr;
    TZcxGridDBTableView *dbg_subs = nullptr, *dbg_subs_d = nullptr, *dbg_search = nullptr, *dbg_invpart = nullptr,
                        *dbg_statcode = nullptr, *dbg_replace = nullptr;
    TZButton *b_subs_new = nullptr, *b_subs_del = nullptr, *b_search_new = nullptr, *b_search_mod = nullptr,
             *b_search_del = nullptr, *b_invpart_new = nullptr, *b_invpart_del = nullptr, *b_stat_new = nullptr,
             *b_stat_mod = nullptr, *b_stat_del = nullptr, *b_repl_new = nullptr, *b_repl_mod = nullptr,
             *b_repl_del = nullptr;
    QGroupBox *g_invpart = nullptr, *g_replace = nullptr;

    TZRpcClientDBQuery *Q_subs() const { return m_subs.get(); }
    TZRpcClientDBQuery *Q_subs_d() const { return m_subsD.get(); }
    TZRpcClientDBQuery *Q_search() const { return m_search.get(); }
    TZRpcClientDBDataset *q_invpart() const { return m_external ? m_external : m_invpart.get(); }
    // The caller's own list of invoice part numbers takes the place of the page's.
    void UseInvoicePartNumbers(TZRpcClientDBDataset *list);
    // Shows the statistical codes (read afresh) with the focus on their list.
    void FocusStatcodes();
    // The type name of the first code type the part group requires that the part has no
    // code of; empty when every required type has one.
    static QString MissingRequiredStatcodeType(int partId, int partGroupId);
    TZRpcClientDBQuery *Q_statcode() const { return m_statcode.get(); }
    TZRpcClientDBQuery *q_replace_group() const { return m_replace.get(); }

    // The editor's part group (its required code types) and whether the part was made in
    // this editing session (a new link then starts from the chosen number).
    void SetPartContext(int partGroupId, bool createdThisSession);

    // Loads the lists for the part; changes are offered only while editable.
    void Load(int partId, const QString &number, const QString &name, bool editable);
    void SetEditable(bool editable);
    int PartId() const { return m_partId; }

    // A change was written (the part's details changed).
    std::function<void()> OnDetailsChanged;
    // A barcode search value was written: the editor's barcode takes it.
    std::function<void(const QString &barcode)> OnBarcodeChanged;

    void b_subs_newClick();
    void b_subs_delClick();
    void b_search_newClick(bool modify);
    void b_search_delClick();
    void b_invpart_newClick();
    void b_invpart_delClick();
    void b_stat_newClick(bool modify);
    void b_stat_delClick();
    void b_repl_newClick();
    void b_repl_modClick();
    void b_repl_delClick();

private:
    void openSubstitutes();
    void openSearch();
    void openInvoicePartNumbers();
    void openStatcodes();
    void openReplaceGroup();
    void detailsChanged();
    // A part chosen in the part list as a plain chooser; the part itself is refused (0).
    int chooseOtherPart(QString *number);
    void setButtons();
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBQuery> m_subs, m_subsD, m_search, m_statcode, m_replace;
    std::unique_ptr<TZRpcClientDBDataset> m_invpart;
    TZRpcClientDBDataset *m_external = nullptr;
    std::unique_ptr<TDataSource> m_subsSource, m_subsDSource, m_searchSource, m_invpartSource, m_statcodeSource,
        m_replaceSource;
    int m_partId = 0, m_partGroupId = 0;
    bool m_createdThisSession = false;
    bool m_editable = false;
    QString m_number, m_name;
};
