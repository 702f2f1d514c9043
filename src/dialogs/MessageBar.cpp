#include "MessageBar.h"

#include <QAccessible>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

MessageBar::MessageBar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    // The colours of the desktop's hints, which every theme makes readable;
    // the sign and the words say what it is without them.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("messageIcon"));
    const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("messageText"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    details_text_ = new QLabel(this);
    details_text_->setObjectName(QStringLiteral("detailsText"));
    details_text_->setWordWrap(true);
    details_text_->setTextFormat(Qt::PlainText);
    details_text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_text_->setVisible(false);

    // Reached with Tab, never taking the focus by themselves.
    details_button_ = new QToolButton(this);
    details_button_->setObjectName(QStringLiteral("detailsButton"));
    details_button_->setCheckable(true);
    details_button_->setFocusPolicy(Qt::TabFocus);
    details_button_->setVisible(false);
    connect(details_button_, &QToolButton::toggled, this, &MessageBar::showDetails);

    close_button_ = new QToolButton(this);
    close_button_->setObjectName(QStringLiteral("closeButton"));
    close_button_->setAutoRaise(true);
    close_button_->setFocusPolicy(Qt::TabFocus);
    const QIcon close = style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this);
    close_button_->setIcon(close);
    close_button_->setToolButtonStyle(close.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    connect(close_button_, &QToolButton::clicked, this, &MessageBar::dismiss);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 4, 4);
    layout->addWidget(icon_, 0, 0, Qt::AlignTop);
    layout->addWidget(text_, 0, 1);
    layout->addWidget(details_button_, 0, 2, Qt::AlignTop);
    layout->addWidget(close_button_, 0, 3, Qt::AlignTop);
    layout->addWidget(details_text_, 1, 1, 1, 3);
    layout->setColumnStretch(1, 1);

    retranslate();
    setVisible(false);
}

void MessageBar::tell(const QString& text, const QString& details)
{
    texts_ << text;
    if (!details.isEmpty())
        details_ << details;
    text_->setText(this->text());
    details_text_->setText(this->details());
    details_button_->setVisible(!details_.isEmpty());
    // Showing a child widget moves no focus: whatever the user types in
    // keeps it.
    setVisible(true);
    // Screen readers say it as it comes.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    emit told(text, details);
}

void MessageBar::dismiss()
{
    setVisible(false);
    texts_.clear();
    details_.clear();
    details_button_->setChecked(false);
    details_button_->setVisible(false);
    text_->clear();
    details_text_->clear();
}

bool MessageBar::detailsShown() const
{
    return details_button_->isChecked();
}

void MessageBar::showDetails(bool shown)
{
    details_text_->setVisible(shown);
    retranslate();
}

void MessageBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void MessageBar::retranslate()
{
    setAccessibleName(tr("Message"));
    icon_->setAccessibleName(tr("Warning"));
    details_text_->setAccessibleName(tr("Details"));
    details_button_->setText(detailsShown() ? tr("Hide details") : tr("Show details"));
    const QString close = tr("Close the message");
    close_button_->setText(close);
    close_button_->setToolTip(close);
    close_button_->setAccessibleName(close);
}
