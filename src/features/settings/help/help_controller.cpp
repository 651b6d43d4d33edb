/*
 * Supplies the help page with its fixed categories and topics and keeps track of which categories
 * are open. The two lists are joined by position: entry i of helpTopics holds the topics of entry
 * i of helpCategories, so both need the same length and order.
 */
#include "features/settings/help/help_controller.h"



HelpPageController::HelpPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void HelpPageController::onInit()
{
    TNBaseGetXController::onInit();
    setLeftViewShown(true);
}

QVariantList HelpPageController::helpCategories() const
{
    return {QStringLiteral("points_used"), QStringLiteral("AI_chat"), QStringLiteral("official_role"),
            QStringLiteral("customized_roles"), QStringLiteral("situational_model"), QStringLiteral("help_comminity")};
}

QVariantList HelpPageController::helpTopics() const
{
    auto list = [](std::initializer_list<const char *> keys) {
        QVariantList out;
        for (const char *k : keys)
            out.append(QString::fromUtf8(k));
        // Wrapped in a QVariant so that a category's topics stay one nested element of the outer
        // list.
        return QVariant(out);
    };
    return {list({"type_of_points", "experience level", "credit_card_reward", "obtained_through"}),
            list({"AI_characters", "additional_settings", "memory_impression", "language_model", "chat_log",
                  "archiving_reading", "alternative_word", "meaningless_reply", "busy_issues", "ExperiencePointsTitle"}),
            list({"expression_state", "story", "physical_simulation"}),
            list({"persona", "creator_credits", "temperature_value", "Irregularities", "story_line", "sketch_box",
                  "Character Plaza"}),
            list({"response sequence"}), list({"help_comminity_rule"})};
}

void HelpPageController::toggleCategory(int index)
{
    // Works on a copy and hands the whole list to the property's setter. With 0 and 2 open,
    // toggling 2 leaves 0, and toggling 1 then gives 0, 1.
    QVariantList open = m_expandedCategories;
    if (open.contains(index))
        open.removeAll(index);
    else
        open.append(index);
    setExpandedCategories(open);
}
