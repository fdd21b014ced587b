#include "windowcheck.h"

#include "base/formatsettings.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qiro::crawl {

namespace {

// A caption as it reads: mnemonic marks gone ("&&" is one "&"), blanks of every kind
// one space, a closing colon or ellipsis dropped (the language file has the text both
// with and without them).
QString normalized(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text = text.simplified();
    for (;;) {
        if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0x2026)))
            text.chop(1);
        else if (text.endsWith(QLatin1String("...")))
            text.chop(3);
        else
            break;
        text = text.trimmed();
    }
    return text;
}

const QRegularExpression &wordPattern()
{
    static const QRegularExpression words(QStringLiteral("\\p{L}+"));
    return words;
}

QStringList wordsOf(const QString &text)
{
    QStringList words;
    auto it = wordPattern().globalMatch(text);
    while (it.hasNext())
        words << it.next().captured().toLower();
    return words;
}

bool hasHungarianLetter(const QString &word)
{
    static const QString letters = QStringLiteral("áéíóöőúüű");
    return std::any_of(word.begin(), word.end(), [](QChar c) { return letters.contains(c.toLower()); });
}

QString widgetName(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char(' ') + w->objectName();
    return name;
}

// A text shown as it is written: a "&" before a letter is a mnemonic mark the widget
// does not take.
bool hasLiteralMnemonic(const QString &text)
{
    static const QRegularExpression mark(QStringLiteral("(?<!&)&(?!&)\\p{L}"));
    return mark.match(text).hasMatch();
}

QString plainLabelText(const QLabel *label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

} // namespace

QString FindingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::English:
        return QStringLiteral("ENGLISH");
    case FindingKind::Format:
        return QStringLiteral("FORMAT");
    case FindingKind::TooBig:
        return QStringLiteral("TOO BIG");
    case FindingKind::Cut:
        return QStringLiteral("CUT");
    case FindingKind::Ampersand:
        return QStringLiteral("AMPERSAND");
    }
    return QString();
}

QString Finding::Key() const
{
    QString subject = text;
    subject.replace(QLatin1Char('\n'), QStringLiteral(" / ")).replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Figures change with the data and the day ("Week:53"): the key holds "#" for them.
    static const QRegularExpression figures(QStringLiteral("\\d+"));
    subject.replace(figures, QStringLiteral("#"));
    return FindingKindName(kind) + QLatin1Char('\t') + window + QLatin1Char('\t') + subject;
}

QString FormatFinding(const Finding &f)
{
    QString line = FindingKindName(f.kind) + QLatin1Char(' ') + f.window + QLatin1Char(' ') + f.widget +
                   QStringLiteral(": ") + f.text;
    if (!f.reason.isEmpty())
        line += QStringLiteral(" (") + f.reason + QLatin1Char(')');
    return line.replace(QLatin1Char('\n'), QStringLiteral(" / "));
}

void AddFindings(QList<Finding> &to, const QList<Finding> &from)
{
    for (const Finding &f : from)
        if (std::none_of(to.begin(), to.end(), [&f](const Finding &x) { return x.Key() == f.Key(); }))
            to << f;
}

QString FindingsSummary(const QList<Finding> &findings)
{
    QStringList parts;
    for (FindingKind kind : {FindingKind::English, FindingKind::Format, FindingKind::TooBig, FindingKind::Cut,
                             FindingKind::Ampersand}) {
        const auto n = std::count_if(findings.begin(), findings.end(), [kind](const Finding &f) { return f.kind == kind; });
        if (n)
            parts << QStringLiteral("%1 %2").arg(FindingKindName(kind)).arg(n);
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

FindingList::FindingList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        if (fields.size() < 4 || fields.at(3).trimmed().isEmpty())
            throw std::runtime_error(
                QStringLiteral("%1:%2: a listed finding needs its kind, window, text and why").arg(path).arg(i + 1)
                    .toStdString());
        m_why.insert(fields.mid(0, 3).join(QLatin1Char('\t')), fields.mid(3).join(QLatin1Char(' ')).trimmed());
    }
}

QString FindingList::Why(const Finding &finding) const
{
    return m_why.value(finding.Key());
}

QString FindingList::Why(const QString &kind, const QString &subject, const QString &text) const
{
    return m_why.value(kind + QLatin1Char('\t') + subject + QLatin1Char('\t') + text);
}

// ---------------------------------------------------------------------------

struct WindowChecker::Data
{
    QHash<QString, int> english;  // normalised English text -> its id
    QSet<QString> hungarianTexts; // every normalised Hungarian text, lower case
    QSet<QString> englishWords, hungarianWords;
    int count = 0;
};

// Why t is English by its words: a word only the English column uses, and no more
// words unknown to both columns than such words; a word with a Hungarian letter, or
// one only the Hungarian column uses, makes it Hungarian.
QString englishWordsReason(const WindowChecker::Data &data, const QString &t)
{
    int englishOnly = 0, unknown = 0;
    QStringList english;
    for (const QString &w : wordsOf(t)) {
        if (hasHungarianLetter(w))
            return QString();
        const bool inEnglish = data.englishWords.contains(w);
        const bool inHungarian = data.hungarianWords.contains(w);
        if (inHungarian && !inEnglish)
            return QString();
        if (w.size() < 3 || (inHungarian && inEnglish))
            continue;
        if (inEnglish) {
            ++englishOnly;
            english << w;
        } else {
            ++unknown;
        }
    }
    if (englishOnly > 0 && englishOnly >= unknown)
        return QStringLiteral("words only the English column has: ") + english.join(QLatin1Char(' '));
    return QString();
}

WindowChecker::WindowChecker(const QString &languageFile)
{
    auto data = std::make_shared<Data>();
    QFile file(languageFile);
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        struct Row
        {
            int id;
            QString hungarian, english;
        };
        std::vector<Row> rows;
        // As the program reads the file: each column ends at the next ';', the columns
        // after the third are dropped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = lines.at(i).trimmed().split(QLatin1Char(';'));
            if (fields.size() < 3)
                continue;
            Row row{fields.at(0).trimmed().toInt(), normalized(fields.at(1)), normalized(fields.at(2))};
            for (const QString &w : wordsOf(row.english))
                data->englishWords.insert(w);
            // The Hungarian words are those of texts written in Hungarian: one with a
            // Hungarian letter and an English text of its own. A Hungarian column that
            // repeats the English one, or whose English column is empty, is often a
            // translation not made yet ("Site;", "Supplier;Supplier") and says nothing
            // of them.
            if (row.hungarian != row.english && !row.english.isEmpty() && hasHungarianLetter(row.hungarian))
                for (const QString &w : wordsOf(row.hungarian))
                    data->hungarianWords.insert(w);
            rows.push_back(std::move(row));
        }
        // The month and day names a date is written with are Hungarian words too.
        const TFormatSettings settings = TFormatSettings::Current();
        for (const QStringList &names : {settings.LongMonthNames, settings.LongDayNames})
            for (const QString &name : names)
                data->hungarianWords.insert(name.toLower());
        QHash<QString, int> english;
        for (const Row &row : rows) {
            if (row.hungarian.isEmpty())
                continue;
            if (!englishWordsReason(*data, row.hungarian).isEmpty()) {
                // The Hungarian column holds an English text ("&Vouchers;&Vouchers",
                // "Site;", "Article;Part"): shown, it reads English.
                if (!english.contains(row.hungarian))
                    english.insert(row.hungarian, row.id);
            } else {
                data->hungarianTexts.insert(row.hungarian.toLower());
            }
            if (row.hungarian != row.english && !row.english.isEmpty() && !english.contains(row.english))
                english.insert(row.english, row.id);
        }
        // An English text that is also some id's Hungarian text reads as Hungarian.
        for (auto it = english.cbegin(); it != english.cend(); ++it)
            if (!data->hungarianTexts.contains(it.key().toLower()))
                data->english.insert(it.key(), it.value());
        data->count = int(data->english.size());
    }
    m_data = data;
}

WindowChecker::~WindowChecker() = default;

bool WindowChecker::IsLanguageText(const QString &text) const
{
    const QString t = normalized(text);
    return m_data->hungarianTexts.contains(t.toLower()) || m_data->english.contains(t);
}

int WindowChecker::EnglishTextCount() const
{
    return m_data->count;
}

void WindowChecker::SetOutsideTexts(const QStringList &texts)
{
    m_outside.clear();
    for (const QString &text : texts) {
        const QString t = normalized(text);
        if (!t.isEmpty() && !m_outside.contains(t))
            m_outside << t;
    }
    // The longest first: a printer's name inside its description goes with the description.
    std::sort(m_outside.begin(), m_outside.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString WindowChecker::EnglishReason(const QString &text) const
{
    QString t = normalized(text);
    if (!m_outside.isEmpty()) {
        for (const QString &outside : m_outside)
            t.replace(outside, QStringLiteral(" "));
        t = normalized(t);
    }
    if (t.isEmpty() || !t.contains(wordPattern()))
        return QString();
    if (m_data->hungarianTexts.contains(t.toLower()))
        return QString();
    // Codes and abbreviations ("VAT", "PDF", "(vehicles)" naming an area) and the
    // program's own name read the same in both languages.
    static const QRegularExpression code(QStringLiteral("^[\\p{Lu}0-9 ._/\\-]{1,8}$|^\\([a-z_]+\\)$"));
    if (code.match(t).hasMatch() || t == QCoreApplication::applicationName())
        return QString();
    const auto found = m_data->english.constFind(t);
    if (found != m_data->english.cend())
        return QStringLiteral("the English text of %1").arg(found.value());
    return englishWordsReason(*m_data, t);
}

namespace {

// The patterns of the session's separators, compiled once per decimal separator: the
// crawl asks for every text of every window.
struct FormatPatterns
{
    QChar decimal;
    QRegularExpression wrongPoint;
    QRegularExpression longDecimals;
    QRegularExpression ungrouped;
};

const FormatPatterns &formatPatterns(QChar decimal)
{
    static thread_local std::optional<FormatPatterns> cached;
    if (cached && cached->decimal == decimal)
        return *cached;
    const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const QString d = QRegularExpression::escape(QString(decimal));
    const QString o = QRegularExpression::escape(QString(other));
    cached = FormatPatterns{
        decimal,
        // A number with one separator between digits, not part of a date, a version or a
        // name ("2026.12.30.", "3.972.02", "v1.2").
        QRegularExpression(QStringLiteral("(?<![\\w.,])-?\\d+%1\\d+(?![\\w.,])").arg(o)),
        QRegularExpression(QStringLiteral("(?<![\\w.,])-?\\d[\\d \\x{00A0}]*%1\\d{5,}(?![\\w.,])").arg(d)),
        QRegularExpression(QStringLiteral("(?<![\\w.,\\x{00A0} ])-?[1-9]\\d{4,}%1\\d+(?![\\w.,])").arg(d))};
    return *cached;
}

} // namespace

QString WindowChecker::FormatReason(const QString &text, bool inEdit)
{
    const TFormatSettings settings = TFormatSettings::Current();
    const QChar decimal = settings.DecimalSeparator;
    const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const FormatPatterns &patterns = formatPatterns(decimal);
    // A year and its month ("2026.01") is a date.
    static const QRegularExpression yearMonth(QStringLiteral("^(19|20)\\d\\d\\.(0[1-9]|1[0-2])$"));
    if (const auto m = patterns.wrongPoint.match(text); m.hasMatch() && !yearMonth.match(m.captured()).hasMatch())
        return QStringLiteral("\"%1\": \"%2\" where the session writes \"%3\"").arg(m.captured(), other, decimal);
    if (const auto m = patterns.longDecimals.match(text); m.hasMatch())
        return QStringLiteral("\"%1\": more decimals than a field has").arg(m.captured());
    if (!inEdit && !settings.ThousandSeparator.isNull()) {
        if (const auto m = patterns.ungrouped.match(text); m.hasMatch())
            return QStringLiteral("\"%1\": no thousands grouping").arg(m.captured());
    }
    return QString();
}

QList<Finding> WindowChecker::CheckMessage(const QString &window, const QString &text) const
{
    QList<Finding> findings;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString reason = EnglishReason(line);
        if (!reason.isEmpty())
            findings << Finding{FindingKind::English, window, QStringLiteral("message"), normalized(line), reason};
    }
    return findings;
}

// ---------------------------------------------------------------------------
// One window's walk.

namespace {

class Walk
{
public:
    // The items of a list or a combo box judged, at most.
    static constexpr int MaxItems = 200;

    Walk(const WindowChecker &checker, QWidget *window)
        : m_checker(checker), m_window(window), m_windowName(QString::fromLatin1(window->metaObject()->className()))
    {
    }

    QList<Finding> run()
    {
        // The title without what the program adds to every window's (the server, the site,
        // the instance).
        static const QRegularExpression session(QStringLiteral("\\s+-\\s+[^-]*\\(\\d+(\\.\\d+){3}\\).*$"));
        caption(QStringLiteral("title"), m_window->windowTitle().remove(session), true);
        size();
        QHash<QWidget *, QList<QWidget *>> controlsOf;
        for (QWidget *w : m_window->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->window() != m_window)
                continue;
            widget(w);
            // A view's own parts (its corner button, the count it shows in the corner)
            // are the view's drawing, not controls laid out beside each other.
            if (isControl(w) && !qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
                controlsOf[w->parentWidget()] << w;
        }
        for (const QList<QWidget *> &controls : std::as_const(controlsOf))
            overlaps(controls);
        return m_findings;
    }

private:
    void add(FindingKind kind, const QString &where, const QString &text, const QString &reason)
    {
        Finding f{kind, m_windowName, where, text, reason};
        if (m_keys.contains(f.Key()))
            return;
        m_keys.insert(f.Key());
        m_findings << f;
    }

    // A caption: English, a literal mnemonic (literal: the widget shows "&" as it is),
    // a figure in another format.
    void caption(const QString &where, const QString &text, bool literal)
    {
        if (text.trimmed().isEmpty())
            return;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QString reason = m_checker.EnglishReason(line);
            if (!reason.isEmpty())
                add(FindingKind::English, where, normalized(line), reason);
        }
        if (literal && hasLiteralMnemonic(text))
            add(FindingKind::Ampersand, where, text, QStringLiteral("\"&\" shown as it is"));
        const QString format = WindowChecker::FormatReason(text);
        if (!format.isEmpty())
            add(FindingKind::Format, where, text, format);
    }

    // An item of a list or a combo box: a text of the program's, or data (a bank's name,
    // "K&H Bank Zrt."). Both read in the session's language; a "&" is a mnemonic mark
    // shown only in a text of the language file.
    void item(const QString &where, const QString &text)
    {
        caption(where, text, false);
        if (hasLiteralMnemonic(text) && m_checker.IsLanguageText(text))
            add(FindingKind::Ampersand, where, text, QStringLiteral("\"&\" shown as it is"));
    }

    void size()
    {
        QSize need = m_window->minimumSize();
        if (m_window->layout())
            need = need.expandedTo(m_window->layout()->totalMinimumSize());
        if (!m_window->isMaximized() && !m_window->isFullScreen())
            need = need.expandedTo(m_window->size());
        if (need.width() > MaxWindowWidth || need.height() > MaxWindowHeight)
            add(FindingKind::TooBig, QStringLiteral("window"), QStringLiteral("window"),
                QStringLiteral("%1×%2 px, the screen leaves %3×%4").arg(need.width()).arg(need.height())
                    .arg(MaxWindowWidth).arg(MaxWindowHeight));
    }

    void widget(QWidget *w)
    {
        const QString where = widgetName(w);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            caption(where, plainLabelText(label), !label->buddy() && label->textFormat() != Qt::RichText);
            labelCut(label, where);
            return;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            caption(where, button->text(), false);
            cut(button, where);
            return;
        }
        if (auto *group = qobject_cast<QGroupBox *>(w)) {
            caption(where, group->title(), false);
            return;
        }
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    caption(where, tabs->tabText(i), false);
            tabCut(tabs, where);
            return;
        }
        if (auto *header = qobject_cast<QHeaderView *>(w)) {
            if (header->orientation() != Qt::Horizontal || !header->model())
                return;
            for (int s = 0; s < header->count(); ++s)
                if (!header->isSectionHidden(s))
                    caption(where, header->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString(), true);
            headerCut(header, where);
            return;
        }
        if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            menu(where, bar->actions());
            return;
        }
        if (auto *list = qobject_cast<QListWidget *>(w)) {
            // A list widget's items are the program's own texts, written as they show.
            for (int i = 0; i < std::min(list->count(), MaxItems); ++i)
                if (!list->item(i)->isHidden())
                    item(where, list->item(i)->text());
            return;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            cells(view, where);
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Its items as its list shows them ("&" as it is), the closed box's too.
            for (int i = 0; i < std::min(combo->count(), MaxItems); ++i)
                item(where, combo->itemText(i));
            comboCut(combo, where);
            return;
        }
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            // A spin box or date edit shows its whole value, never scrolled: its field
            // needs the width of what it shows.
            if (const auto *inner = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
                fieldCut(where, inner->displayText(), lineEditRoom(inner), inner->fontMetrics(), -1, false);
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->hasFocus() && edit->echoMode() == QLineEdit::Normal) {
                const QString format = WindowChecker::FormatReason(edit->text(), true);
                if (!format.isEmpty())
                    add(FindingKind::Format, where, edit->text(), format);
            }
            // The field of a combo box or a spin box is judged with its box.
            if (!qobject_cast<QComboBox *>(edit->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                fieldCut(where, maskFilled(edit), lineEditRoom(edit), edit->fontMetrics(), edit->maxLength(), true);
        }
    }

    // The controls a user reads or works: captions, fields, lists.
    static bool isControl(const QWidget *w)
    {
        if (qobject_cast<const QLineEdit *>(w))
            return !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget());
        return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w) ||
               qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
    }

    static QString controlText(const QWidget *w)
    {
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = plainLabelText(label);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        text = normalized(text);
        return text.isEmpty() ? widgetName(w) : text;
    }

    // Two controls of one parent drawn over each other: a control widened, squeezed or
    // placed by hand covers its neighbour, and what it covers cannot be read.
    void overlaps(const QList<QWidget *> &controls)
    {
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QRect common = controls.at(i)->geometry().intersected(controls.at(j)->geometry());
                if (common.width() <= 2 || common.height() <= 2)
                    continue;
                const QString text = QStringLiteral("%1 over %2").arg(controlText(controls.at(i)), controlText(controls.at(j)));
                add(FindingKind::Cut, widgetName(controls.at(i)), text,
                    QStringLiteral("controls overlap: %1×%2 px of %3 cover %4")
                        .arg(common.width())
                        .arg(common.height())
                        .arg(widgetName(controls.at(i)), widgetName(controls.at(j))));
            }
    }

    // A label's text wider than the label, unless the label wraps it by design.
    void labelCut(QLabel *label, const QString &where)
    {
        if (label->wordWrap() || label->text().trimmed().isEmpty() || !label->pixmap().isNull() || label->movie())
            return;
        // The label's own measure of its text, not what a subclass asks for.
        const int needed = label->QLabel::sizeHint().width();
        if (needed > label->width() + 1)
            add(FindingKind::Cut, where, normalized(plainLabelText(label)),
                QStringLiteral("text cut: needs %1 px, has %2").arg(needed).arg(label->width()));
    }

    // A tab whose caption its tab cuts (a tab scrolled out of the bar is not cut).
    void tabCut(QTabBar *tabs, const QString &where)
    {
        const bool vertical = tabs->shape() == QTabBar::RoundedWest || tabs->shape() == QTabBar::RoundedEast ||
                              tabs->shape() == QTabBar::TriangularWest || tabs->shape() == QTabBar::TriangularEast;
        for (int i = 0; i < tabs->count(); ++i) {
            const QString text = tabs->tabText(i);
            if (!tabs->isTabVisible(i) || normalized(text).isEmpty())
                continue;
            QStyleOptionTab option;
            option.initFrom(tabs);
            option.rect = tabs->tabRect(i);
            option.text = text;
            option.icon = tabs->tabIcon(i);
            option.iconSize = tabs->iconSize();
            option.shape = tabs->shape();
            option.documentMode = tabs->documentMode();
            if (const QWidget *left = tabs->tabButton(i, QTabBar::LeftSide))
                option.leftButtonSize = left->size();
            if (const QWidget *right = tabs->tabButton(i, QTabBar::RightSide))
                option.rightButtonSize = right->size();
            const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
            const int has = vertical ? room.height() : room.width();
            const int needed = tabs->fontMetrics().size(Qt::TextShowMnemonic, text).width();
            if (needed > has + 1)
                add(FindingKind::Cut, where, QStringLiteral("tab \"%1\"").arg(normalized(text)),
                    QStringLiteral("tab caption cut: needs %1 px, has %2").arg(needed).arg(has));
        }
    }

    // A column header narrower than its caption.
    void headerCut(QHeaderView *header, const QString &where)
    {
        QAbstractItemModel *model = header->model();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int s = 0; s < header->count(); ++s) {
            const int size = header->sectionSize(s);
            if (header->isSectionHidden(s) || size <= 0)
                continue;
            const QString text = model->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
            if (normalized(text).isEmpty())
                continue;
            const QVariant font = model->headerData(s, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics metrics = font.canConvert<QFont>() && font.isValid() ? QFontMetrics(font.value<QFont>())
                                                                                    : header->fontMetrics();
            int needed = 0;
            for (const QString &line : text.split(QLatin1Char('\n')))
                needed = std::max(needed, metrics.horizontalAdvance(line));
            needed += 2 * margin;
            if (needed > size + 1)
                add(FindingKind::Cut, where, QStringLiteral("column \"%1\"").arg(normalized(text)),
                    QStringLiteral("column caption cut: needs %1 px, has %2").arg(needed).arg(size));
        }
    }

    // What a field shows; a masked one (a date) as it shows once every position is
    // typed: its format's width.
    static QString maskFilled(const QLineEdit *edit)
    {
        QString text = edit->displayText();
        const QString mask = edit->inputMask();
        if (mask.isEmpty())
            return text;
        const qsizetype semicolon = mask.lastIndexOf(QLatin1Char(';'));
        const QChar blank = semicolon >= 0 && semicolon + 1 < mask.size() ? mask.at(semicolon + 1) : QLatin1Char(' ');
        return text.replace(blank, QLatin1Char('0'));
    }

    // The room a line edit gives its text: its width less its frame, margins and the
    // widgets on its sides, as its own size hint counts them (its hint is 17 "x" wide).
    static int lineEditRoom(const QLineEdit *edit)
    {
        const int x = edit->fontMetrics().horizontalAdvance(QLatin1Char('x'));
        return edit->width() - (edit->QLineEdit::sizeHint().width() - 17 * x);
    }

    void comboCut(QComboBox *combo, const QString &where)
    {
        if (combo->isEditable() && combo->lineEdit()) {
            const QLineEdit *edit = combo->lineEdit();
            fieldCut(where, edit->displayText(), lineEditRoom(edit), edit->fontMetrics(), edit->maxLength(), true);
            return;
        }
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        option.currentIcon = combo->itemIcon(combo->currentIndex());
        option.iconSize = combo->iconSize();
        option.subControls = QStyle::SC_All;
        // The style draws the text one pixel in from either side of the edit field.
        int room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                       .width() - 2;
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 4;
        fieldCut(where, option.currentText, room, combo->fontMetrics(), -1, true);
    }

    // A single-line field narrower than the least its content needs: the text it shows
    // (a scrolling field: at most about 12 characters of it, as it scrolls a longer one
    // by design), or, empty, about 4 characters; never more than maxLength characters.
    void fieldCut(const QString &where, const QString &shown, int room, const QFontMetrics &metrics, int maxLength,
                  bool scrolls)
    {
        const int average = metrics.averageCharWidth();
        const QString text = shown.trimmed();
        int needed = text.isEmpty() ? 4 * average : metrics.horizontalAdvance(text);
        if (scrolls)
            needed = std::min(needed, 12 * average);
        if (maxLength > 0 && maxLength < 32767)
            needed = std::min(needed, maxLength * average);
        if (needed > room + 1)
            add(FindingKind::Cut, where, QStringLiteral("field %1").arg(where),
                QStringLiteral("field squeezed: %1needs %2 px, has %3")
                    .arg(text.isEmpty() ? QString() : QStringLiteral("shows \"%1\", ").arg(text))
                    .arg(needed)
                    .arg(room));
    }

    void menu(const QString &where, const QList<QAction *> &actions)
    {
        for (QAction *a : actions) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            caption(QStringLiteral("menu"), a->text(), false);
            if (a->menu() && m_menus < 2000) {
                ++m_menus;
                menu(where, a->menu()->actions());
            }
        }
    }

    // The figures of the first rows, a finding per column: a figure in another format,
    // and a column of fractional numbers whose figures show different decimals ("31 737,3"
    // beside "1 200,00"): a field has decimals of its own, the same in every row.
    void cells(QAbstractItemView *view, const QString &where)
    {
        QAbstractItemModel *model = view->model();
        if (!model)
            return;
        auto *table = qobject_cast<QTableView *>(view);
        const int rows = std::min(model->rowCount(), 30);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (table && table->isColumnHidden(c))
                continue;
            if (const QString decimals = mixedDecimals(model, c, rows); !decimals.isEmpty()) {
                const QString header = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                add(FindingKind::Format, where, QStringLiteral("column \"%1\"").arg(header), decimals);
                continue;
            }
            for (int r = 0; r < rows; ++r) {
                const QModelIndex index = model->index(r, c);
                const QString text = model->data(index, Qt::DisplayRole).toString();
                QString format = WindowChecker::FormatReason(text);
                // A fractional number the grid shows without grouping.
                if (format.isEmpty() && model->data(index, Qt::EditRole).typeId() == QMetaType::Double &&
                    !TFormatSettings::Current().ThousandSeparator.isNull()) {
                    static const QRegularExpression ungrouped(QStringLiteral("^-?[1-9]\\d{4,}(\\D\\d+)?$"));
                    if (ungrouped.match(text.trimmed()).hasMatch())
                        format = QStringLiteral("\"%1\": no thousands grouping").arg(text.trimmed());
                }
                if (!format.isEmpty()) {
                    const QString header = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                    add(FindingKind::Format, where, QStringLiteral("column \"%1\"").arg(header), format);
                    break;
                }
            }
        }
    }

    // Why the figures of column c's fractional numbers (values of type double) show
    // different decimals, or empty. A figure's decimals are the digits after the
    // session's decimal separator.
    static QString mixedDecimals(QAbstractItemModel *model, int c, int rows)
    {
        const QChar decimal = TFormatSettings::Current().DecimalSeparator;
        static const QRegularExpression figure(QStringLiteral("^-?\\d[\\d \\x{00A0}.,]*$"));
        QString first;
        qsizetype firstDecimals = -1;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            if (model->data(index, Qt::EditRole).typeId() != QMetaType::Double)
                continue;
            const QString text = model->data(index, Qt::DisplayRole).toString().trimmed();
            if (!figure.match(text).hasMatch())
                continue;
            const qsizetype at = text.lastIndexOf(decimal);
            const qsizetype decimals = at < 0 ? 0 : text.size() - at - 1;
            if (firstDecimals < 0) {
                first = text;
                firstDecimals = decimals;
            } else if (decimals != firstDecimals) {
                return QStringLiteral("\"%1\" beside \"%2\": a field shows the same decimals in every row")
                    .arg(first, text);
            }
        }
        return QString();
    }

    // A caption wider than the room its button gives it.
    void cut(QAbstractButton *button, const QString &where)
    {
        const QString text = normalized(button->text());
        if (text.isEmpty())
            return;
        int room = 0, needed = 0;
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
            needed = push->fontMetrics().horizontalAdvance(text);
            if (!push->icon().isNull())
                needed += push->iconSize().width() + 4;
        } else {
            // Check boxes, radio buttons and tool buttons ask exactly for what they show.
            room = button->width();
            needed = button->sizeHint().width();
        }
        if (needed > room + 1)
            add(FindingKind::Cut, where, text, QStringLiteral("needs %1 px, has %2").arg(needed).arg(room));
    }

    const WindowChecker &m_checker;
    QWidget *m_window;
    QString m_windowName;
    QList<Finding> m_findings;
    QSet<QString> m_keys;
    int m_menus = 0;
};

} // namespace

QList<Finding> WindowChecker::Check(QWidget *window) const
{
    if (!window)
        return {};
    return Walk(*this, window).run();
}

} // namespace qiro::crawl
