#include "DialogYesNo.h"
#include "ui_DialogYesNo.h"

#include "MessageFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QtMath>

DialogYesNo::DialogYesNo(QWidget* parent, const QString& question)
    : QDialog(parent), ui(new Ui::DialogYesNo), question(question)
{
    ui->setupUi(this);
    usual = size();
    least = minimumSize();
    MessageFit::setUpMessageArea(ui->textMessage);
    showQuestion();
}

DialogYesNo::~DialogYesNo()
{
    delete ui;
}

void DialogYesNo::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Re-texting puts the form's "Are you sure?" back into the label; the
        // caller's question, already translated by the caller, must stay.
        showQuestion();
    }
}

void DialogYesNo::showEvent(QShowEvent* event)
{
    // Fitted again for the screen it shows on now, before it is placed
    // there.
    if (!event->spontaneous()) {
        fit();
        // The answer is a key away, as in any question, and the keys do not
        // move about in the text instead.
        if (QPushButton* answer = ui->buttonBox->button(default_button)) {
            answer->setDefault(true);
            answer->setFocus(Qt::OtherFocusReason);
        }
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        MessageFit::placeShown(this);
}

void DialogYesNo::showQuestion()
{
    // Right after (re-)texting the label holds the form's question.
    asked = question.isEmpty() ? ui->label->text() : question;
    fit();
    if (isVisible())
        MessageFit::keepInside(this);
}

void DialogYesNo::fit()
{
    ensurePolished();

    // The last line is the question; the lines before it say why it is
    // asked.
    QString whole = asked;
    while (whole.endsWith(QLatin1Char('\n')))
        whole.chop(1);
    const int lastBreak = whole.lastIndexOf(QLatin1Char('\n'));
    QString reason = lastBreak < 0 ? QString() : whole.left(lastBreak);
    while (reason.endsWith(QLatin1Char('\n')))
        reason.chop(1);
    const QString last = whole.mid(lastBreak + 1);

    const QSize largest = MessageFit::largestSize(this);
    const QMargins margins = layout()->contentsMargins();
    const int spacing =
        layout()->spacing() >= 0
            ? layout()->spacing()
            : style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType, Qt::Vertical);
    const int sideways = margins.left() + margins.right();
    const QSize buttons = ui->buttonBox->sizeHint();
    const QFontMetrics metrics(ui->label->font());
    const int narrowest = qMin(least.width(), largest.width());

    // As wide as the longest line, within the form's width and two thirds of
    // the screen (the area measures the lines it would hold).
    ui->textMessage->setPlainText(reason);
    int natural = qMax(buttons.width(), metrics.horizontalAdvance(last) + 2 * ui->label->margin() + 1);
    if (!reason.isEmpty())
        natural = qMax(natural, MessageFit::naturalWidth(ui->textMessage));
    const int widest = qMax(narrowest, MessageFit::widestStart(this));
    const int width = qBound(qMin(usual.width(), widest), natural + sideways, widest);
    const int inner = width - sideways;

    // A run wider than the dialog (a path) is shortened in its middle; a
    // question taller than a third of the screen is shortened as a whole.
    const int lineWidth = inner - 2 * ui->label->margin();
    QString shown = MessageFit::elideLongWords(last, metrics, lineWidth);
    ui->label->setText(shown);
    const int tallest = qMax(metrics.lineSpacing(), largest.height() / 3);
    for (int budget = lineWidth * qMax(1, tallest / metrics.lineSpacing());
         ui->label->heightForWidth(inner) > tallest && budget > metrics.averageCharWidth();
         budget = budget * 9 / 10) {
        shown =
            MessageFit::elideLongWords(metrics.elidedText(last, Qt::ElideMiddle, budget), metrics, lineWidth);
        ui->label->setText(shown);
    }
    const bool shortened = shown != last;
    ui->label->setAccessibleName(last);
    const int labelHeight = ui->label->heightForWidth(inner);

    // Above it, why it is asked; all of it when the question had to be
    // shortened.
    const QString above = shortened ? whole : reason;
    ui->textMessage->setPlainText(above);
    ui->textMessage->setVisible(!above.isEmpty());

    int fixed = margins.top() + labelHeight + spacing + buttons.height() + margins.bottom();
    int areaHeight = 0;
    int areaLeast = 0;
    if (!above.isEmpty()) {
        fixed += spacing;
        // Drawn like the label when it shows whole; framed when it scrolls.
        MessageFit::setFlat(ui->textMessage,
                            MessageFit::heightFor(ui->textMessage, inner) <= largest.height() - fixed);
        const int wanted = MessageFit::heightFor(ui->textMessage, inner);
        // A few lines of it at least, however much the question takes.
        areaLeast = qMin(wanted, 3 * ui->textMessage->fontMetrics().lineSpacing() +
                                     2 * ui->textMessage->frameWidth() +
                                     2 * qCeil(ui->textMessage->document()->documentMargin()));
        areaHeight = qMax(areaLeast, qMin(wanted, largest.height() - fixed));
    }
    ui->textMessage->setMinimumHeight(areaLeast);

    // A shortened question would overflow a narrower dialog.
    setMinimumSize(QSize(shortened ? width : narrowest,
                         qMin(largest.height(), qMax(least.height(), fixed + areaLeast))));
    setMaximumSize(largest);
    resize(width, qBound(minimumHeight(), qMax(usual.height(), fixed + areaHeight), largest.height()));
}
