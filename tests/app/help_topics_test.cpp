// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"
#include "app/main_window.h"
#include "browsers/lesson_browser.h"
#include "browsers/level_window.h"
#include "practice/lesson_dialog.h"
#include "practice/practice_values.h"
#include "practice/result_dialog.h"
#include "progress/charts_window.h"
#include "progress/report_window.h"
#include "progress/survey_window.h"
#include "ranking/congratulation_window.h"
#include "ranking/ranking_window.h"
#include "students/enrol_dialog.h"
#include "students/login_dialog.h"
#include "students/removal_dialog.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace dacilo;
using testing_support::control;
using testing_support::TempDataDir;

namespace {

// The help file's topics as plain text, by the name of their anchor.
std::map<QString, QString> helpTopics() {
    QFile file(QStringLiteral(DACILO_INSTALL_DATA_DIR) + QStringLiteral("/AJUDA.hlp"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are decoded before any matching, so the positions from the expression and the cuts
    // made with mid count characters of one string. Byte offsets would drift after the first
    // accented letter.
    const QString html = QString::fromUtf8(file.readAll());
    // Only an empty element with the name as its single attribute, in double quotes, starts a
    // topic. An anchor written otherwise would leave its text inside the topic before it.
    const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"]+)\"></a>"));
    std::map<QString, QString> topics;
    auto it = anchor.globalMatch(html);
    QString name;
    // Stays -1 until the first anchor is met, so the text ahead of that anchor is dropped instead
    // of being stored under an empty name.
    qsizetype from = -1;
    // Stores the topic that the previous anchor opened. It sees name and from by reference, so the
    // loop must call it before it moves either of them on to the new anchor.
    const auto keep = [&](qsizetype to) {
        if (from >= 0) {
            QTextDocument doc;
            doc.setHtml(html.mid(from, to - from));
            // simplified() turns line breaks and runs of spaces into one space, so a phrase
            // wrapped in the source still matches a caption. A second anchor of the same name
            // replaces the first topic.
            topics[name] = doc.toPlainText().simplified();
        }
    };
    while (it.hasNext()) {
        const auto m = it.next();
        keep(m.capturedStart());
        name = m.captured(1);
        from = m.capturedEnd();
    }
    // No anchor follows the last topic, so the end of the text closes it. In a file without
    // anchors this call stores nothing.
    keep(html.size());
    return topics;
}

// The captions of a window's own buttons (not those of the dialogs it keeps), as the user
// reads them.
QStringList buttonCaptions(const QWidget& w) {
    QStringList captions;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        // findChildren searches all levels, including dialogs that are children of w. window()
        // gives the dialog for their buttons and w for its own.
        if (b->window() != &w) {
            continue;
        }
        // The mnemonic mark is not part of what is read: a caption "&Sair" is compared as "Sair".
        QString text = b->text().remove(QLatin1Char('&'));
        // Every text contains the empty string, so a button without a caption would add a check
        // that cannot fail.
        if (!text.isEmpty()) {
            captions << text;
        }
    }
    return captions;
}

} // namespace

TEST(HelpTopics, EachTopicDescribesItsWindowAsItIs) {
    TempDataDir dir;
    const auto topics = helpTopics();
    struct Topic {
        const char* anchor;
        // Called once, when its row is reached, so each window lives only while its texts are
        // collected.
        std::function<QStringList()> windowTexts; // the buttons and fixed texts of the window
        QStringList also;                         // more of what the window shows
        QStringList never;                        // what the window does not have
    };
    const auto captionsOf = [](auto&& window) { return buttonCaptions(window); };
    const std::vector<Topic> table{
        {"Principal",
         [&] {
             TForm1 w(TForm1::StartOptions{false});
             QStringList texts = buttonCaptions(w);
             // Menu titles are passed on as they are, without the removal of '&' done for buttons,
             // so a mark in one would have to stand in the help text too.
             for (const QAction* menu : w.menuBar()->actions()) {
                 texts << menu->text();
             }
             return texts;
         },
         {"Velocidade", "Precisão", "Duração", "Exigências", "Lição", "Nome", "Data", "F10"},
         {}},
        {"Novo",
         [&] { return captionsOf(TForm3(dir.path())); },
         {"Inserir novos alunos", "Nome", "Nivel", "Senha", "Enter"},
         {}},
        {"Abrir",
         [&] { return captionsOf(TForm2()); },
         {"Senha", "Selecione o nome:", "Entre com a senha:"},
         {"Caps Lock não está ligada"}},
        {"Licoes", [&] { return captionsOf(TForm4()); }, {"Licoes"}, {}},
        {"Resultado",
         [&] { return captionsOf(TForm5()); },
         {"Resultado da Lição", "Resultado:", "Aprovado", "Reprovado", "data", "duração"},
         {"ao lado das exigências"}},
        {"Niveis", [&] { return captionsOf(TForm10(dir.path())); }, {"Niveis de dificuldade"}, {}},
        {"Recordes",
         [&] { return captionsOf(TForm12(dir.path())) + captionsOf(TForm13()); },
         {"Recordes", "Novo Recorde"},
         {}},
        {"Remover",
         [&] { return captionsOf(TForm8(dir.path(), QString())); },
         {"Nome:", "Removendo aluno... Aguarde..."},
         {}},
        {"Pesquisa",
         [&] { return captionsOf(TForm6()); },
         {"Listar da Lição", "até", "No.", "Velocidade", "Precisão(%)", "Duração", "Data", "Licao",
          "Resultado", "Media", "nenhuma lição da listagem foi aprovada", "---------"},
         {}},
        // A name is saved as typed: the help says to type the ".rpt", which Abrir lists.
        {"Relatorio",
         [&] { return captionsOf(TForm11()); },
         {".rpt", "exatamente como foi digitado", "Digite você mesmo o .rpt"},
         {"com a extensão .rpt"}},
        {"Graficos",
         [&] { return captionsOf(TForm7(QStringLiteral("ANA"), dir.path())); },
         {"da lição", "até", "Tentativa", "clique duplo", "botão direito"},
         {"uma barra para cada lição"}},
        {"ConsultaLicoes",
         [&] { return captionsOf(TForm9(dir.path())); },
         {"Consulta de lições", "Licao:", "Page Down", "Home"},
         {"na lista"}},
        {"Sobre", [&] { return captionsOf(TForm14()); }, {"Sobre Dacilo 2.0"}, {}},
        {"Voz",
         [&] {
             // QAction is not a QAbstractButton, so buttonCaptions would miss these texts and they
             // are read from the actions themselves.
             TForm1 w(TForm1::StartOptions{false});
             return QStringList{control<QAction>(&w, "mVoz")->text(),
                                control<QAction>(&w, "mRepetir")->text(),
                                control<QAction>(&w, "mLigado")->text()};
         },
         {"Som", "dacilo2 --voz", "F2", "Orca", "errado:", "acento agudo e depois a"},
         {}},
    };
    for (const Topic& t : table) {
        const QString anchor = QString::fromLatin1(t.anchor);
        // Stops the test at an absent topic, since at() on the next line would throw.
        ASSERT_TRUE(topics.count(anchor)) << t.anchor;
        const QString& text = topics.at(anchor);
        const QStringList texts = t.windowTexts();
        EXPECT_FALSE(texts.isEmpty()) << t.anchor;
        for (const QString& shown : texts + t.also) {
            EXPECT_TRUE(text.contains(shown)) << t.anchor << ": " << shown.toStdString();
        }
        for (const QString& wrong : t.never) {
            EXPECT_FALSE(text.contains(wrong)) << t.anchor << ": " << wrong.toStdString();
        }
    }
}

// Every topic is reached from the contents and leads back to them, the new ones too.
TEST(HelpTopics, EveryTopicIsListedAndLeadsBackToTheContents) {
    // The raw markup is read again because helpTopics keeps plain text, in which the links are
    // gone.
    QFile file(QStringLiteral(DACILO_INSTALL_DATA_DIR) + QStringLiteral("/AJUDA.hlp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const auto& [anchor, text] : helpTopics()) {
        if (anchor == QStringLiteral("Contents")) {
            continue;
        }
        EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"#%1\">").arg(anchor)))
            << anchor.toStdString() << " is not in the contents";
        // simplified() has removed trailing white space, so the phrase must be the very last thing
        // in the topic.
        EXPECT_TRUE(text.endsWith(QStringLiteral("Voltar ao conteúdo")))
            << anchor.toStdString() << " does not lead back to the contents";
    }
}
