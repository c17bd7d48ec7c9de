// Thousands of random events on the real window: keys with every modifier, clicks and drags,
// the context menu, pastes of random Unicode text and of a 1 MiB text, Tab. After each event
// the field holds eight positions with its selection inside them, every change event stands
// for a real change of the text, the cells show the decoding of the last text that was hex, a
// failure report came for exactly the changes that left a non-hex character (quoting that
// text), and the window is still up with no box left open.
//
// The run is repeatable: it prints its seed, and ULVOX_RANDOM_SEED=<n> runs that seed again.
// ULVOX_RANDOM_EVENTS=<n> sets the number of events.
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kPositions = 8;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 0) : fallback;
}

std::optional<std::uint32_t> HexWord(std::string_view text) {
    std::uint32_t word = 0;
    for (char c : text) {
        const char digit = c == ' ' ? '0' : c;
        const auto at = std::string_view("0123456789abcdef0123456789ABCDEF").find(digit);
        if (at == std::string_view::npos)
            return std::nullopt;
        word = word << 4 | static_cast<std::uint32_t>(at % 16);
    }
    return word;
}

// The report a non-hex text brings, as the field shows its characters.
QString ExpectedReport(std::string_view text) {
    std::string converted = "$";
    for (char c : text)
        converted += c == ' ' ? '0' : c;
    return "'" + toolkit::FromAnsi(converted) + "' is not a valid integer value.";
}

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

    Qt::KeyboardModifiers Modifiers() {
        Qt::KeyboardModifiers modifiers;
        for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                       Qt::MetaModifier, Qt::KeypadModifier})
            if (Chance(m == Qt::ShiftModifier || m == Qt::ControlModifier ? 25 : 8))
                modifiers |= m;
        return modifiers;
    }

    // A character from a mix that pastes meet: hex digits, other ASCII, letters and digits of
    // the code page and beyond it, controls, characters outside the BMP, a lone surrogate.
    QString Character() {
        static const std::vector<std::u32string_view> kPools = {
            U"0123456789abcdefABCDEF",
            U"0123456789abcdefABCDEF",
            U"ghzGHZ -!.,;'\"$%&()[]{}/\\~",
            U"\u00e9\u00df\u00ff\u00c3\u00c0\u0160\u0152\u017e\u0178\u00aa\u00b5"
            U"\u00ba\u00b2",
            U"\u20ac\u00a9\u00bd\u00d7",
            U"\u03b1\u0416\u05d0\u0663\u0967\u4e2d\u65e5\uff21\uff11",
            U"\t\n\r\x01\x1b\x7f\u0085\u00a0\u200b\u0301",
            U"\U0001F600\U0001D400\U00020000",
        };
        if (Chance(2))
            return QString(QChar(static_cast<char16_t>(0xD800 + Below(0x800))));
        const std::u32string_view pool =
            kPools[static_cast<std::size_t>(Below(static_cast<int>(kPools.size())))];
        const char32_t c = pool[static_cast<std::size_t>(Below(static_cast<int>(pool.size())))];
        return QString::fromUcs4(&c, 1);
    }

    QString Text(int maxLength) {
        QString text;
        for (int n = Below(maxLength + 1); n > 0; --n)
            text += Character();
        return text;
    }

private:
    std::mt19937_64 engine_;
};

} // namespace

class RandomisedTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        seed_ = EnvNumber("ULVOX_RANDOM_SEED", 20261218);
        events_ = static_cast<int>(EnvNumber("ULVOX_RANDOM_EVENTS", 4000));
        qInfo("seed %llu, %d events (ULVOX_RANDOM_SEED, ULVOX_RANDOM_EVENTS)",
              static_cast<unsigned long long>(seed_), events_);
    }

    void randomEventsKeepFieldCellsAndReportsAgreeing() {
        Random random(seed_);
        QString mebibyte;
        mebibyte.reserve(1 << 20);
        while (mebibyte.size() < (1 << 20))
            mebibyte += random.Character();
        const int mebibytePaste = random.Below(events_);

        form_ = widgettest::ShowMainWindow();
        field_ = form_->MaskEdit1;
        edit_ = widgettest::WidgetOf(field_);
        QVERIFY(edit_->hasFocus());
        lastText_ = field_->Text();
        // Every change event of the run, with the text it announced.
        const toolkit::TNotifyEvent decode = field_->OnChange;
        field_->OnChange = [this, decode](toolkit::TObject* sender) {
            changes_.push_back(field_->Text());
            decode(sender);
        };

        for (int event = 0; event < events_; ++event) {
            changes_.clear();
            QString description;
            const std::vector<widgettest::ModalBox> boxes = widgettest::AnswerModalBoxes([&] {
                description =
                    event == mebibytePaste ? Paste(random, mebibyte, "1 MiB") : RandomEvent(random);
            });
            const QByteArray where = QStringLiteral("event %1 (%2), seed %3")
                                         .arg(event)
                                         .arg(description)
                                         .arg(seed_)
                                         .toUtf8();
            CheckAfterEvent(boxes, where);
            if (QTest::currentTestFailed())
                return;
        }
        field_->OnChange = decode;
    }

    // Pastes whose characters' bytes in the code page also happen to read as UTF-8: the report
    // quotes the characters that the field shows all the same.
    void reportQuotesTheCharactersTheFieldShows_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("report");
        QTest::newRow("ASCII") << QStringLiteral("xyz")
                               << QStringLiteral("'$xyz00000' is not a valid integer value.");
        QTest::newRow("C3 9F") << QStringLiteral("\u00c3\u0178")
                               << QStringLiteral(
                                      "'$\u00c3\u0178000000' is not a valid integer value.");
        QTest::newRow("DF 8A") << QStringLiteral("\u00df\u0160")
                               << QStringLiteral(
                                      "'$\u00df\u0160000000' is not a valid integer value.");
        QTest::newRow("E4 8A 9A")
            << QStringLiteral("\u00e4\u0160\u0161")
            << QStringLiteral("'$\u00e4\u0160\u016100000' is not a valid integer value.");
    }
    void reportQuotesTheCharactersTheFieldShows() {
        QFETCH(QString, clipboard);
        form_ = widgettest::ShowMainWindow();
        QGuiApplication::clipboard()->setText(clipboard);
        const auto boxes = widgettest::AnswerModalBoxes(
            [&] { QTest::keyClick(edit_, Qt::Key_Insert, Qt::ShiftModifier); });
        QCOMPARE(boxes.size(), std::size_t(1));
        QTEST(boxes[0].text, "report");
    }

    void cleanup() {
        form_.reset();
        field_ = nullptr;
        edit_ = nullptr;
    }

private:
    QString RandomEvent(Random& random) {
        const int kind = random.Below(100);
        if (kind < 40)
            return TypedCharacter(random);
        if (kind < 62)
            return Key(random);
        if (kind < 77)
            return Mouse(random);
        if (kind < 87)
            return Paste(random, random.Text(random.Chance(20) ? 40 : 10), "");
        if (kind < 90) {
            QGuiApplication::clipboard()->clear();
            return Paste(random, QString(), "no text");
        }
        if (kind < 95)
            return ContextMenu(random);
        const bool back = random.Chance(50);
        QTest::keyClick(edit_, back ? Qt::Key_Backtab : Qt::Key_Tab, random.Modifiers());
        return back ? "Shift+Tab" : "Tab";
    }

    // A key that produces a character, as a keyboard layout delivers it.
    QString TypedCharacter(Random& random) {
        const QString text = random.Chance(70)
                                 ? QString(QChar(u"0123456789abcdefABCDEF"[random.Below(22)]))
                                 : random.Character();
        const Qt::KeyboardModifiers modifiers = random.Modifiers();
        const QChar first = text.front();
        int key = Qt::Key_unknown;
        if (first.unicode() < 128 && (first.isLetter() || first.isDigit()))
            key = first.toUpper().unicode();
        QTest::sendKeyEvent(QTest::Click, edit_, static_cast<Qt::Key>(key), text, modifiers);
        return "type " + text + " with modifiers " + QString::number(modifiers.toInt(), 16);
    }

    QString Key(Random& random) {
        static const std::vector<Qt::Key> kKeys = {
            Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Home,      Qt::Key_End,    Qt::Key_Up,
            Qt::Key_Down,  Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_Return,
            Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space,     Qt::Key_A,      Qt::Key_C,
            Qt::Key_V,     Qt::Key_X,      Qt::Key_Z,         Qt::Key_PageUp, Qt::Key_F2,
        };
        const Qt::Key key = random.Pick(kKeys);
        const Qt::KeyboardModifiers modifiers = random.Modifiers();
        QTest::keyClick(edit_, key, modifiers);
        return "key " + QString::number(key, 16) + " with modifiers " +
               QString::number(modifiers.toInt(), 16);
    }

    QString Mouse(Random& random) {
        const int y = edit_->height() / 2;
        const auto x = [&] { return random.Below(edit_->width() + 20) - 10; };
        const Qt::KeyboardModifiers modifiers = random.Modifiers();
        const int from = x();
        switch (random.Below(3)) {
        case 0:
            QTest::mouseClick(edit_, Qt::LeftButton, modifiers, QPoint(from, y));
            return "click at " + QString::number(from);
        case 1:
            QTest::mouseDClick(edit_, Qt::LeftButton, modifiers, QPoint(from, y));
            return "double click at " + QString::number(from);
        default: {
            QTest::mousePress(edit_, Qt::LeftButton, modifiers, QPoint(from, y));
            int to = from;
            for (int steps = 1 + random.Below(3); steps > 0; --steps)
                QTest::mouseMove(edit_, QPoint(to = x(), y));
            QTest::mouseRelease(edit_, Qt::LeftButton, modifiers, QPoint(to, y));
            return "drag from " + QString::number(from) + " to " + QString::number(to);
        }
        }
    }

    // Shift+Insert or the context menu's Paste, with `text` on the clipboard (none if null).
    QString Paste(Random& random, const QString& text, const QString& what) {
        if (!text.isNull())
            QGuiApplication::clipboard()->setText(text);
        const QString shown = what.isEmpty() ? "\"" + text + "\"" : what;
        if (random.Chance(80) || text.isNull()) {
            QTest::keyClick(edit_, Qt::Key_Insert, Qt::ShiftModifier);
            return "Shift+Insert paste of " + shown;
        }
        ChooseFromContextMenu(random, "&Paste");
        return "context menu paste of " + shown;
    }

    QString ContextMenu(Random& random) {
        static const std::vector<QString> kItems = {"Cu&t",    "&Copy",       "&Paste",
                                                    "&Delete", "Select &All", ""};
        const QString item = random.Pick(kItems);
        ChooseFromContextMenu(random, item);
        return "context menu " + (item.isEmpty() ? QString("closed") : item);
    }

    // Opens the field's context menu and picks `item` once it is up; an empty or disabled item
    // closes the menu.
    void ChooseFromContextMenu(Random& random, const QString& item) {
        const QPoint at(random.Below(std::max(edit_->width(), 1)), edit_->height() / 2);
        QTimer pick;
        pick.setInterval(1);
        QObject::connect(&pick, &QTimer::timeout, [&pick, item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            pick.stop();
            const QList<QAction*> actions = menu->actions();
            const auto found = std::find_if(actions.begin(), actions.end(),
                                            [&](QAction* a) { return a->text() == item; });
            // Hiding the menu ends its exec(); then the item is chosen, as a click on it does.
            menu->hide();
            if (!item.isEmpty() && found != actions.end() && (*found)->isEnabled())
                (*found)->trigger();
        });
        pick.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit_->mapToGlobal(at));
        QCoreApplication::sendEvent(edit_, &event);
    }

    void CheckAfterEvent(const std::vector<widgettest::ModalBox>& boxes, const QByteArray& where) {
        const char* at = where.constData();
        const toolkit::MaskEditModel& model = field_->Model();

        // Still running: the window is up, nothing modal left open, the field has the focus.
        QVERIFY2(toolkit::WidgetOf(*form_)->isVisible(), at);
        QVERIFY2(!QApplication::activeModalWidget() && !QApplication::activePopupWidget(), at);
        // The offscreen platform has no window manager to activate the window again once a box
        // or a menu has closed; do what one would.
        if (QWidget* window = toolkit::WidgetOf(*form_); !window->isActiveWindow()) {
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window), at);
        }
        QVERIFY2(edit_->hasFocus(), at);

        const std::string text = field_->Text();
        QVERIFY2(text.size() == kPositions && model.Chars().size() == kPositions, at);
        QVERIFY2(model.SelStart() >= 0 && model.SelLength() >= 0 &&
                     model.SelStart() + model.SelLength() <= kPositions &&
                     (model.SelLength() == 0) == (model.SelStart() == kPositions),
                 at);

        // Each change event announced a text other than the one before it; a text that differs
        // after the event was announced.
        std::vector<QString> expectedReports;
        for (const std::string& changed : changes_) {
            QVERIFY2(changed != lastText_, at);
            lastText_ = changed;
            if (const auto word = HexWord(changed))
                cells_ = *word;
            else
                expectedReports.push_back(ExpectedReport(changed));
        }
        QVERIFY2(text == lastText_, at);

        QVERIFY2(boxes.size() == expectedReports.size(),
                 qPrintable(where + ": " + QByteArray::number(boxes.size()) + " reports for " +
                            QByteArray::number(expectedReports.size()) + " non-hex changes"));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            QVERIFY2(boxes[i].title == "Duzar Ozedozo ULVOX", at);
            if (boxes[i].text != expectedReports[i])
                QFAIL(qPrintable(where + ": report \"" + boxes[i].text.toUtf8() +
                                 "\", expected \"" + expectedReports[i].toUtf8() + "\""));
        }

        if (const auto word = HexWord(text))
            QVERIFY2(*word == cells_, at);
        for (int cell = 1; cell <= TForm1::kCells; ++cell) {
            const bool set = (cells_ >> (cell - 1)) & 1;
            QVERIFY2(form_->shpRealTimeErrors[cell]->BrushColor() ==
                         (set ? toolkit::clRed : toolkit::clWhite),
                     at);
        }
    }

    std::uint64_t seed_ = 0;
    int events_ = 0;
    std::unique_ptr<TForm1> form_;
    toolkit::TMaskEdit* field_ = nullptr;
    QWidget* edit_ = nullptr;
    std::vector<std::string> changes_;
    std::string lastText_;
    std::uint32_t cells_ = 0; // the word that the cells show
};

ULVOX_WIDGET_TEST_MAIN(RandomisedTest)
#include "RandomisedTest.moc"
