/*
 * Plays a fixed script of fake console output as a list model. start() has build() flatten the
 * texts into one list of steps, and next() then runs actions back to back until it meets a wait,
 * which arms the timer whose timeout calls next() again. New lines go in at row 0, and typing or
 * counting up changes that row alone, so an insert step has to come before the steps that work on
 * its line. The last step hands the figure back and emits finished().
 */
#include "features/aichat/stage/tn_fake_error.h"

#include <QRegularExpression>

#include "features/aichat/stage/official_stage.h"
#include "features/aichat/stage/stage_rules.h"
#include "features/aichat/stage/tn_official_easter_egg.h"

// The wording steers build(): a line with "Progress:" becomes a counting bar up to the percentage
// written in it, a line with "[^ ^]" is the red one followed by the picture, and the rest is
// typed. Changing those marks changes the steps, not just the text.
const QStringList &TNfakeError::messages()
{
    static const QStringList texts = {
        QStringLiteral("> Loading personality matrix v2.5...  // 正在加载人格矩阵 v2.5...\n"
                       "> [WARNING] Emotion checksum mismatch  // [警告] 情感校验和不匹配\n"
                       "  Missing file: /core/heart/feelings.dat  // 缺少文件: /core/heart/feelings.dat\n"
                       "> ERROR #001: Feeling index out of range  // 错误 #001: 情感索引越界\n"
                       "> Solution: rebuilding the index...  // 解决方案: 正在重建索引...\n"
                       "> Warning: do not close this window  // 警告: 请勿关闭此窗口\n"
                       "\n"
                       "Progress: [###-------] 30% \n"),
        QStringLiteral("> Reconnecting speech module...  // 正在重新连接语言模块...\n"
                       "> [ERROR] Speech module is not answering  // [错误] 语言模块无响应\n"
                       "\n"
                       "> ERROR #002: Vocabulary table corrupted  // 错误 #002: 词汇表已损坏\n"
                       "> Solution: restoring from backup...  // 解决方案: 正在从备份恢复...\n"
                       "> Warning: backup is older than expected  // 警告: 备份比预期更旧\n"
                       "\n"
                       "Progress: [#####-----] 50% \n"),
        QStringLiteral("> Checking the memory sectors...  // 正在检查记忆扇区...\n"
                       "> [ERROR] Bad sector at 0x7F3A  // [错误] 扇区 0x7F3A 损坏\n"
                       "\n"
                       "> ERROR #003: Memories overlap  // 错误 #003: 记忆重叠\n"
                       "> Solution: separating the memories...  // 解决方案: 正在分离记忆...\n"
                       "> Warning: some memories may be lost  // 警告: 部分记忆可能丢失\n"
                       "\n"
                       "Progress: [#######---] 70% \n"),
        QStringLiteral("> [WARNING] Core temperature rising  // [警告] 核心温度上升\n"
                       "\n"
                       "> ERROR #004: Cooling loop stopped  // 错误 #004: 冷却回路停止\n"
                       "> Solution: lowering the clock speed...  // 解决方案: 正在降低时钟频率...\n"
                       "> Warning: responses will slow down  // 警告: 响应将变慢\n"
                       "\n"
                       "Progress: [#########-] 90% \n"),
        QStringLiteral("> [ERROR] Something is watching  // [错误] 有什么在注视着\n"
                       "\n"
                       "> ERROR #005: Observer not recognised  // 错误 #005: 无法识别观察者\n"
                       "> Solution: none found  // 解决方案: 未找到\n"
                       "> Warning: it sees you [^ ^]  // 警告: 它看见你了 [^ ^]\n"
                       "\n"
                       "Progress: [##########] 100%  \n"),
        QStringLiteral("> SYSTEM FAILURE  // 系统故障\n"
                       "> Cleaning up the damaged sectors...  // 正在清理损坏的扇区...\n"
                       "  Progress: [##########] 100%  \n"
                       "\n"
                       "> Erasing the memory of this conversation...  // 正在抹除本次对话的记忆...\n"
                       "\n"
                       "  Progress: [##########] 100%  \n"
                       "\n"
                       "> Done. Nothing happened.  // 完成。什么都没有发生。\n"),
    };
    return texts;
}

TNfakeError::TNfakeError(TNofficialRBTState *stage, QObject *parent) : QAbstractListModel(parent), m_stage(stage)
{
    // Each wait arms the timer anew for its own length, so it must not repeat by itself.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TNfakeError::next);
}

TNfakeError::~TNfakeError() = default;

int TNfakeError::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

// The line break cell is dropped, so a blank line yields no visible text although its row still
// exists.
QString TNfakeError::shown(const Line &line)
{
    QString text;
    for (const CharacterDisplay &c : line)
        if (c.isVisible && c.character != QLatin1String("\n"))
            text += c.character;
    return text;
}

QVariant TNfakeError::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Line &line = m_lines.at(index.row());
    // Typed lines hold one character per cell, so a single cell with the whole word "IMAGE" can
    // only be the picture row, never a typed line.
    const bool image = line.size() == 1 && line.first().character == QLatin1String("IMAGE");
    switch (role) {
    case TextRole:
        return image ? QString() : shown(line);
    case ErrorRole: {
        // Hidden characters count too. The line is therefore red from its first typed character,
        // not only once the mark at its end appears.
        QString all;
        for (const CharacterDisplay &c : line)
            all += c.character;
        return StageRules::isErrorLine(all);
    }
    case ImageRole:
        return image;
    }
    return {};
}

QHash<int, QByteArray> TNfakeError::roleNames() const
{
    return {{TextRole, "text"}, {ErrorRole, "isError"}, {ImageRole, "isImage"}};
}

void TNfakeError::start()
{
    // A second start during a run would clear the steps that are still being played.
    if (m_running)
        return;
    m_running = true;
    emit runningChanged();
    build();
    m_next = 0;
    // The first steps run inside this call: the figure's error track is set and the first row
    // inserted before start() returns.
    next();
}

void TNfakeError::wait(int ms)
{
    m_steps.append(Step{ms, {}});
}

void TNfakeError::act(std::function<void()> f)
{
    m_steps.append(Step{0, std::move(f)});
}

// Returns at the first wait and goes on from m_next when the timer fires. At the end of the list
// the timer stays unarmed and the script is over.
void TNfakeError::next()
{
    while (m_next < m_steps.size()) {
        // The step is copied and the position moved on before the action runs, so an action that
        // leads to a rebuilt list neither destroys the function being executed nor repeats it.
        const Step step = m_steps.at(m_next++);
        // An empty function marks a wait.
        if (step.action) {
            step.action();
            continue;
        }
        m_timer.start(TnOfficialEasterEgg::scaled(step.waitMs));
        return;
    }
}

void TNfakeError::insertLine(const Line &line)
{
    // The begin and end calls must enclose the change, or attached views lose count of the rows.
    // The older lines each move down by one.
    beginInsertRows({}, 0, 0);
    m_lines.prepend(line);
    endInsertRows();
}

void TNfakeError::replaceNewest(const Line &line)
{
    // With no row to overwrite, the line becomes the first one.
    if (m_lines.isEmpty())
        return insertLine(line);
    m_lines[0] = line;
    emit dataChanged(index(0), index(0));
}

void TNfakeError::reveal(int column)
{
    // Works on the newest row only, so no other line may be inserted until the current one is
    // typed out. A column beyond its end is ignored.
    if (m_lines.isEmpty() || column >= m_lines.first().size())
        return;
    m_lines[0][column].isVisible = true;
    emit dataChanged(index(0), index(0));
}

void TNfakeError::stageTracks(const QStringList &names, bool loop)
{
    // Without a loaded figure the text still runs.
    if (!m_stage || !m_stage->isLoaded())
        return;
    // The position in the list is the track number: "breath", "normal", "dressed" go to tracks 0,
    // 1 and 2.
    for (int track = 0; track < names.size(); ++track)
        m_stage->setTrack(track, names.at(track), loop);
}

// Only records steps; nothing is shown yet. The actions run long after this method has returned,
// so they capture their lines and indexes by value.
void TNfakeError::build()
{
    m_steps.clear();
    auto chars = [](const QString &text, bool visible) {
        Line line;
        for (QChar c : text)
            line.append(CharacterDisplay{QString(c), visible});
        return line;
    };
    act([this] { stageTracks({QStringLiteral("SPINE_ERROR")}, true); });
    static const QRegularExpression percent(QStringLiteral("(\\d+)%"));
    // Matches up to the last percent sign, so the bar drawn in the text is replaced together with
    // its number, while spaces around it stay.
    static const QRegularExpression progress(QStringLiteral("Progress:.*%"));
    for (const QString &text : messages()) {
        // Each text ends in a line break, so the split yields an empty last piece, which becomes a
        // blank row between two texts.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.contains(QLatin1String("Progress:"))) {
                const QRegularExpressionMatch m = percent.match(line);
                if (!m.hasMatch())
                    continue;
                const int n = m.captured(1).toInt();
                // Counts in twos from zero: 30% gives the 16 frames 0, 2 ... 30, about 80 ms in
                // all. An odd percentage would stop one short of its value.
                for (int k = 0; k <= n; k += 2) {
                    QString shownLine = line;
                    shownLine.replace(progress, QStringLiteral("Progress: ") + StageRules::progressBar(k));
                    const Line built = chars(shownLine, true);
                    // The first frame makes the row and the later ones overwrite it, so the bar
                    // counts up in place instead of filling the console.
                    if (k == 0)
                        act([this, built] { insertLine(built); });
                    else
                        act([this, built] { replaceNewest(built); });
                    wait(5);
                }
            } else if (StageRules::isErrorLine(line)) {
                // The eye line: typed, then the eye picture once.
                act([this, built = chars(line, false)] { insertLine(built); });
                // One character appears every 5 ms, so a line of 40 takes about 200 ms before the
                // pause that follows.
                for (int i = 0; i < line.size(); ++i) {
                    wait(5);
                    act([this, i] { reveal(i); });
                }
                wait(200);
                // The flag is tested when the step runs, not while the list is built, because only
                // a running step sets it.
                act([this] {
                    if (m_isImageShown)
                        return;
                    insertLine(Line{CharacterDisplay{QStringLiteral("IMAGE"), true}});
                    m_isImageShown = true;
                });
            } else {
                const bool blank = line.trimmed().isEmpty();
                // A blank line is visible at once and gets a break cell, so that its row is never
                // without cells; it skips the typing and keeps only the pause.
                Line built = chars(line, blank);
                if (blank)
                    built.append(CharacterDisplay{QStringLiteral("\n"), true});
                act([this, built] { insertLine(built); });
                if (!blank) {
                    for (int i = 0; i < line.size(); ++i) {
                        wait(5);
                        act([this, i] { reveal(i); });
                    }
                }
                wait(200);
            }
        }
        wait(500);
    }
    const QString ending = QStringLiteral("SPINE_ERROR_ENDING");
    act([this, ending] { stageTracks({ending, ending, ending}, false); });
    // Gives the ending time to play on all three tracks before the looping animations replace it.
    wait(3000);
    act([this] {
        stageTracks({QStringLiteral("breath"), QStringLiteral("normal"), QStringLiteral("dressed")}, true);
        // Cleared before the signals, so whoever reacts to them already reads running as false.
        // finished() comes last because its receiver may dispose of this object.
        m_running = false;
        emit runningChanged();
        emit finished();
    });
}
