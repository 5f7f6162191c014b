// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "practice/lesson_road.h"
#include "practice/result_dialog.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/key_box.h"
#include "voice/lesson_voice.h"
#include "voice/speaker.h"
#include "voice/voice_loader.h"

#include <QAction>
#include <QApplication>
#include <QAudioDevice>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::control;
using testing_support::MainWindowAccess;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

// What the voice asked its speaker to say, in order.
struct Heard {
    QStringList said;
    int stops = 0;
};

class RecordingSpeaker final : public Speaker {
public:
    explicit RecordingSpeaker(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}
    void say(const QString& text) override { heard_->said.append(text); }
    void stop() override { ++heard_->stops; }

private:
    std::shared_ptr<Heard> heard_;
};

// Readable in a failure message.
std::vector<std::string> texts(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& t : list) {
        out.push_back(t.toStdString());
    }
    return out;
}

TLessonRec lesson(std::array<const char16_t*, 7> lines) {
    TLessonRec rec;
    rec.Number = 1;
    for (int k = 0; k < 7; ++k) {
        rec.Lines[k] = QString::fromUtf16(lines[k]);
    }
    return rec;
}

// The practice account in the real main window, with Som -> Voz ticked.
class LessonVoiceTest : public ::testing::Test {
protected:
    TempDataDir dir;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::unique_ptr<TForm1> w;

    void open(bool recorded, std::array<const char16_t*, 7> lines) {
        writeRecords<TLessonRec>(dir.path(), LessonsFileName, {lesson(lines)});
        TForm1::StartOptions options{false};
        options.voice = true;
        if (recorded) {
            options.makeSpeaker = [this] { return std::make_unique<RecordingSpeaker>(heard); };
        }
        w = std::make_unique<TForm1>(options);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->values().CurrentStudentName = QStringLiteral("LIVRE");
        w->values().StudentIndex = 0;
        ASSERT_TRUE(MainWindowAccess::Voice(*w));
        // The fingers only on request, unless a test waits for them.
        MainWindowAccess::Voice(*w)->setHintDelay(60 * 60 * 1000);
    }
    void TearDown() override {
        if (w) {
            control<QTimer>(w.get(), "Timer1")->stop();
            control<QTimer>(w.get(), "Timer2")->stop();
            w->hide();
        }
    }
    void type(const QString& keys) { road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), keys); }
};

// A lesson with a wrong key and an accent typed with a dead key: what the voice says, in
// order, and that the lesson's figures are those of the same lesson without a voice.
TEST_F(LessonVoiceTest, SaysTheLineEachNextKeyAWrongKeyAndTheFingers) {
    open(true, {u"aç ão", u"É", u"x", u"y", u"z", u"w", u"v"});
    road::startTypingLesson(*w, 1);
    type(QStringLiteral("ax"));
    type(QStringLiteral("ç "));
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"),
                                QStringLiteral("ã")); // ~ then a
    type(QStringLiteral("o\r"));
    // Asked for with F2 while the key box has the focus (in the active window, which the
    // lesson dialog left).
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(control<KeyBox>(w.get(), "txtLetra"), Qt::Key_F2);

    const QStringList expected = {
        QStringLiteral("Voz ligada"),
        QStringLiteral("Linha 1: aç ão. a"),
        QStringLiteral("cê cedilha"),
        QStringLiteral("errado: xis. cê cedilha"),
        QStringLiteral("espaço"),
        QStringLiteral("til e depois a"),
        QStringLiteral("ó"),
        QStringLiteral("Enter"),
        QStringLiteral("Linha 2: É. acento agudo e depois é maiúsculo"),
        QStringLiteral("acento agudo e depois é maiúsculo. mínimo direito, depois médio "
                       "esquerdo com o Shift direito"),
    };
    EXPECT_EQ(texts(heard->said), texts(expected));
    EXPECT_EQ(w->values().CorrectKeys, 6);
    EXPECT_EQ(w->values().WrongKeys, 1);

    // A pause says the fingers by itself.
    MainWindowAccess::Voice(*w)->setHintDelay(10);
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("É"));
    ASSERT_TRUE(
        testing_support::waitFor([&] { return heard->said.size() == expected.size() + 2; }));
    EXPECT_EQ(heard->said.last(), QStringLiteral("Enter. mínimo direito"));
    MainWindowAccess::Voice(*w)->setHintDelay(60 * 60 * 1000);

    // The rest of the lesson; the result window is read out before it is closed.
    QString resultRead;
    testing_support::onNextDialog<TForm5>([&](TForm5* d) {
        testing_support::waitFor([&] { return heard->said.last().contains("Velocidade"); });
        resultRead = heard->said.last();
        testing_support::control<QPushButton>(d, "MagicButton1")->click();
    });
    type(QStringLiteral("\rx\ry\rz\rw\rv\r"));
    ASSERT_TRUE(testing_support::waitFor([&] { return !resultRead.isEmpty(); }));
    EXPECT_TRUE(resultRead.startsWith(QStringLiteral("Resultado. ")));
    EXPECT_TRUE(resultRead.contains(QStringLiteral("Precisão: ")));
    EXPECT_TRUE(heard->said.contains(QStringLiteral("Fim da lição")));

    // Off: the speaker is silenced and nothing more is said.
    const qsizetype before = heard->said.size();
    control<QAction>(w.get(), "mVoz")->trigger();
    EXPECT_GE(heard->stops, 1);
    road::startTypingLesson(*w, 1);
    type(QStringLiteral("a"));
    EXPECT_EQ(heard->said.size(), before);
}

// Sets what the session's accessibility bus tells of a screen reader, as Orca does when it
// starts and ends.
bool setScreenReaderEnabled(bool on) {
    QDBusMessage set = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    set << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
        << QVariant::fromValue(QDBusVariant(on));
    return QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ReplyMessage;
}

// With a screen reader running the voice still says the lesson's keys, but leaves the
// result window to it; once the screen reader ends, the voice reads that window again.
TEST_F(LessonVoiceTest, WithAScreenReaderLeavesTheWindowsToIt) {
    if (qEnvironmentVariable("DACILO_ATSPI_NAMES").isEmpty()) {
        GTEST_SKIP() << "needs the session's AT-SPI bus: run through tests/atspi/run_under_xvfb.sh";
    }
    open(true, {u"a", u"b", u"c", u"d", u"e", u"f", u"g"});
    ASSERT_TRUE(setScreenReaderEnabled(true));
    ASSERT_TRUE(testing_support::waitFor(
        [&] { return MainWindowAccess::Voice(*w)->screenReaderRunning(); }));
    road::startTypingLesson(*w, 1);
    bool closed = false;
    testing_support::onNextDialog<TForm5>([&](TForm5* d) {
        // Give the voice every chance to read it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        closed = true;
        testing_support::control<QPushButton>(d, "MagicButton1")->click();
    });
    type(QStringLiteral("a\rb\rc\rd\re\rf\rg\r"));
    ASSERT_TRUE(testing_support::waitFor([&] { return closed; }));
    EXPECT_TRUE(heard->said.contains(QStringLiteral("Linha 2: b. bê")));
    EXPECT_EQ(heard->said.last(), QStringLiteral("Fim da lição"));

    ASSERT_TRUE(setScreenReaderEnabled(false));
    ASSERT_TRUE(testing_support::waitFor(
        [&] { return !MainWindowAccess::Voice(*w)->screenReaderRunning(); }));
    road::startTypingLesson(*w, 1);
    QString read;
    testing_support::onNextDialog<TForm5>([&](TForm5* d) {
        testing_support::waitFor([&] { return heard->said.last().startsWith("Resultado"); });
        read = heard->said.last();
        testing_support::control<QPushButton>(d, "MagicButton1")->click();
    });
    type(QStringLiteral("a\rb\rc\rd\re\rf\rg\r"));
    ASSERT_TRUE(testing_support::waitFor([&] { return !read.isEmpty(); }));
    EXPECT_TRUE(read.contains(QStringLiteral("Velocidade: ")));
}

// The voice ticked and unticked again and again while a whole lesson arrives as one burst
// of key events, with the real speech engine: no key is lost or misjudged.
TEST_F(LessonVoiceTest, SwitchedOnAndOffDuringABurstLosesNoKey) {
    const char16_t* line = u"asdfg hjklç ãé ÁÇ,.";
    open(false, {line, line, line, line, line, line, line});
    road::startTypingLesson(*w, 1);
    bool closed = false;
    testing_support::onNextDialog<TForm5>([&](TForm5* d) {
        closed = true;
        testing_support::control<QPushButton>(d, "MagicButton1")->click();
    });
    int sent = 0;
    for (int k = 0; k < 7; ++k) {
        for (QChar c : QString::fromUtf16(line) + QChar(13)) {
            const bool enter = c == QChar(13);
            QCoreApplication::postEvent(
                control<KeyBox>(w.get(), "txtLetra"),
                new QKeyEvent(QEvent::KeyPress, enter ? int(Qt::Key_Return) : 0, Qt::NoModifier,
                              enter ? QString() : QString(c)));
            ++sent;
            if (sent % 5 == 0) {
                QMetaObject::invokeMethod(control<QAction>(w.get(), "mVoz"), &QAction::trigger,
                                          Qt::QueuedConnection);
            }
        }
    }
    ASSERT_TRUE(testing_support::waitFor([&] { return closed; }));
    EXPECT_EQ(w->values().CorrectKeys, sent);
    EXPECT_EQ(w->values().WrongKeys, 0);
    EXPECT_EQ(w->values().LineNo, 8);
}

// The sounds built into the program are read by Qt Multimedia as they are.
TEST(KeySoundFiles, QtMultimediaReadsTheBuiltInSounds) {
    QString error;
    ASSERT_TRUE(loadVoiceModule(&error)) << error.toStdString();
    // Qt 6.4 reads a sound effect whatever the machine has; Qt 6.8 (its FFmpeg back end)
    // reads one only for an audio output, and without one the program rings the bell, as
    // KeySounds checks before it plays.
    if (QMediaDevices::audioOutputs().isEmpty() && QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)) {
        GTEST_SKIP() << "no audio output: this Qt reads sound effects only for one";
    }
    for (const char* source : {"qrc:/sounds/right.wav", "qrc:/sounds/wrong.wav"}) {
        QSoundEffect effect;
        effect.setSource(QUrl(QString::fromLatin1(source)));
        ASSERT_TRUE(testing_support::waitFor([&] {
            return effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error;
        })) << source;
        EXPECT_EQ(effect.status(), QSoundEffect::Ready) << source;
    }
}

// The utterances of a lesson with a dead key and a wrong key, through eSpeak NG's
// Brazilian voice into memory: each is sound, not silence, and about as long as its text.
TEST(RealSpeechEngine, SynthesizesTheLessonsUtterances) {
    QString error;
    const voice::Module* module = loadVoiceModule(&error);
    ASSERT_TRUE(module) << error.toStdString();
    if (!module->synthesize(QStringLiteral("a"), &error)) {
        GTEST_SKIP() << error.toStdString();
    }
    const QStringList utterances = {
        QStringLiteral("Linha 1: aç ão. a"),
        QStringLiteral("cê cedilha"),
        QStringLiteral("errado: xis. cê cedilha"),
        QStringLiteral("til e depois a"),
        QStringLiteral("acento agudo e depois é maiúsculo. mínimo direito, depois médio "
                       "esquerdo com o Shift direito"),
    };
    for (const QString& text : utterances) {
        SCOPED_TRACE(text.toStdString());
        const std::optional<voice::SynthesizedSpeech> speech = module->synthesize(text, &error);
        ASSERT_TRUE(speech);
        ASSERT_GT(speech->sampleRate, 8000);
        const double seconds = double(speech->samples.size()) / speech->sampleRate;
        // Between a fast and a very slow speaker: 25 to 2 characters a second.
        EXPECT_GT(seconds, double(text.size()) / 25) << seconds;
        EXPECT_LT(seconds, double(text.size()) / 2 + 0.5) << seconds;
        double energy = 0;
        int loud = 0;
        for (short s : speech->samples) {
            energy += double(s) * s;
            loud += std::abs(int(s)) > 1000 ? 1 : 0;
        }
        const double rms = std::sqrt(energy / double(speech->samples.size()));
        EXPECT_GT(rms, 300) << rms;
        // Speech, not a click: a good part of it is loud.
        EXPECT_GT(double(loud) / double(speech->samples.size()), 0.05);
    }
}

} // namespace

namespace {

// The speaker of the program plays on the sound output: here the default ALSA device is a
// file (the sound server is made unreachable so that pcaudiolib falls back to ALSA), and
// what arrives there is the utterance, as long as the engine makes it into memory.
TEST(RealSpeechEngine, PlaysOnTheSoundOutput) {
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("played.raw"));
    const QString conf = dir.filePath(QStringLiteral("asound.conf"));
    QFile config(conf);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("pcm.!default { type file slave { pcm { type null } } "
                                "file \"%1\" format raw }\n")
                     .arg(raw)
                     .toUtf8());
    config.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(conf));
    qputenv("PULSE_SERVER", QFile::encodeName(dir.filePath(QStringLiteral("no-server"))));

    QString error;
    const voice::Module* module = loadVoiceModule(&error);
    ASSERT_TRUE(module) << error.toStdString();
    const QString text = QStringLiteral("errado: xis. cê cedilha");
    qint64 bytes = 0;
    {
        std::unique_ptr<Speaker> speaker = module->createSpeaker();
        speaker->say(text);
        // The engine loads, waits for the keys to stop, then plays at its own pace.
        testing_support::waitFor([&] { return QFileInfo(raw).size() > 0; }, 10000);
        testing_support::waitFor(
            [&] {
                const qint64 before = QFileInfo(raw).size();
                QTest::qSleep(300);
                return QFileInfo(raw).size() == before;
            },
            10000);
        // Taken before the speaker closes its output.
        bytes = QFileInfo(raw).size();
    }
    if (bytes == 0) {
        GTEST_SKIP() << "no ALSA file output here (pcaudiolib found no device)";
    }
    const std::optional<voice::SynthesizedSpeech> speech = module->synthesize(text, &error);
    ASSERT_TRUE(speech) << error.toStdString();
    const double played = double(bytes) / 2;
    const double made = double(speech->samples.size());
    EXPECT_GT(played, 0.9 * made) << played << " of " << made;
    EXPECT_LT(played, 1.1 * made + speech->sampleRate / 10) << played << " of " << made;
}

} // namespace
