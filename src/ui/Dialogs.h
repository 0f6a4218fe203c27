#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every message box and input box of the program goes through here, so that a
// test can answer them and read exactly what was shown.
namespace ui {

enum class Icon { None, Information, Question, Exclamation, Critical };
// YesNoDefaultNo: a question whose Enter answers No (replacing a file).
enum class Buttons { Ok, OkCancel, YesNo, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    QString title; // already resolved: never empty
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// The application's title, shown by a message box that has no title of its own.
QString applicationTitle();

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual Answer message(QWidget *parent, const Message &m) = 0;
    // The typed answer, or the empty text when the box was cancelled.
    virtual QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText) = 0;

    // The service in use: the real boxes unless another one is installed.
    static Dialogs &current();
    // Installs a service (not owned); nullptr puts the real boxes back.
    static void install(Dialogs *service);
};

// A modal message box. An empty title shows the application's title.
Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons = Buttons::Ok);

// A modal input box; the empty text when it is cancelled.
QString inputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText = QString());

// Shows nothing: records every box and answers from a script. For tests and
// benchmarks. Installs itself while it lives.
class FakeDialogs : public Dialogs
{
public:
    FakeDialogs();
    ~FakeDialogs() override;

    Answer message(QWidget *parent, const Message &m) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText) override;

    // Answers for the next message boxes, in order; once they run out, a box
    // with OK answers Ok, a question with OK and Cancel answers `fallback`.
    void answerNext(Answer a) { m_answers << a; }
    void setFallback(Answer a) { m_fallback = a; }
    // Texts typed into the next input boxes, in order; then the empty text.
    void typeNext(const QString &text) { m_inputs << text; }

    struct InputCall {
        QString prompt, title, defaultText;
    };

    QList<Message> messages;
    QList<InputCall> inputs;

    Message last() const { return messages.isEmpty() ? Message{} : messages.last(); }
    void clear() { messages.clear(); inputs.clear(); }

private:
    Dialogs *m_previous = nullptr;
    QList<Answer> m_answers;
    QList<QString> m_inputs;
    Answer m_fallback = Answer::Ok;
};

} // namespace ui
