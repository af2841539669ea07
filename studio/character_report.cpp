/*
 * Plays the guessing game in memory to count how many questions the considered pick needs. The
 * characters become a table of answers, and for one secret at a time a ComputerBoard strikes
 * candidates out of it. A round keeps a fixed order: pick, ask, test for a single candidate, drop
 * questions that no longer divide the rest. The counts are gathered in PickStatistics, which
 * characterReport puts into Spanish sentences.
 */
#include "studio/character_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <random>

#include "machine/cp850.h"

namespace zk::studio {
namespace {

using AnswerRow = std::array<bool, kQuestionCount + 1>;  // [1..21]

std::vector<AnswerRow> answerTable(const std::vector<Character>& characters) {
    // Rows start out all false, so the unused slot 0 is equal in every row and does not disturb
    // the search for twins.
    std::vector<AnswerRow> table(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i)
        for (int q = 1; q <= kQuestionCount; ++q) table[i][q] = answers(characters[i], q);
    return table;
}

// One round seen from the computer's hidden board.
class ComputerBoard {
public:
    explicit ComputerBoard(const std::vector<AnswerRow>& table)
        : table_(table), candidate_(table.size(), true) {}

    int remaining() const {
        return static_cast<int>(std::count(candidate_.begin(), candidate_.end(), true));
    }

    // The first available question is taken; a later one that scores the same
    // replaces it when the coin shows 0. 0 when no question is left.
    int consideredPick(std::mt19937& coin) const {
        const int total = remaining();
        int best = 0;
        int bestScore = 0;
        for (int q = 1; q <= kQuestionCount; ++q) {
            if (unavailable_[q]) continue;
            // With 28 candidates of whom 10 say yes the score is min(10, 18) = 10, while a
            // question with 5 yes scores 5 and loses to it.
            const int yes = answeringYes(q);
            const int score = std::min(yes, total - yes);
            // Testing best == 0 lets even a score of 0 be taken, so a result of 0 means that no
            // question was available. The coin is drawn on ties alone; of three equal questions
            // the first two are chosen with chance 1/4 each and the last with 1/2.
            if (best == 0 || score > bestScore || (score == bestScore && (coin() >> 31) == 0)) {
                best = q;
                bestScore = score;
            }
        }
        return best;
    }

    void ask(int question, bool answer) {
        unavailable_[question] = true;
        // The answer passed in comes from the secret's own row, so the secret stays a candidate
        // and at least one remains.
        for (std::size_t i = 0; i < candidate_.size(); ++i)
            if (table_[i][question] != answer) candidate_[i] = false;
    }

    // A question every candidate answers alike is never asked afterwards.
    void dropUselessQuestions() {
        // Candidates are struck out and not restored, so a question that has stopped dividing them
        // cannot start again and its mark can stay.
        const int total = remaining();
        for (int q = 1; q <= kQuestionCount; ++q) {
            const int yes = answeringYes(q);
            if (yes == 0 || yes == total) unavailable_[q] = true;
        }
    }

private:
    int answeringYes(int question) const {
        int yes = 0;
        for (std::size_t i = 0; i < candidate_.size(); ++i)
            yes += candidate_[i] && table_[i][question];
        return yes;
    }

    // Held by reference: the table must outlive the board.
    const std::vector<AnswerRow>& table_;
    std::vector<bool> candidate_;
    AnswerRow unavailable_{};
};

// Questions asked until the secret is the only candidate; nothing when the
// questions ran out first.
std::optional<int> questionsToSingleOut(const std::vector<AnswerRow>& table, std::size_t secret,
                                        std::mt19937& coin) {
    ComputerBoard board(table);
    for (int asked = 1;; ++asked) {
        const int question = board.consideredPick(coin);
        if (question == 0) return std::nullopt;
        board.ask(question, table[secret][question]);
        // The test follows the question, so the least count is 1. Each question asked becomes
        // unavailable, which ends the loop after 21 at most; a secret with a twin gets that far
        // without a result.
        if (board.remaining() == 1) return asked;
        board.dropUselessQuestions();
    }
}

std::string nameOf(const std::vector<Character>& characters, int number) {
    return std::to_string(number) + " (" +
           utf8FromCp850(characters[static_cast<std::size_t>(number - 1)].name) + ")";
}

}  // namespace

PickStatistics consideredPickStatistics(const std::vector<Character>& characters, int seeds) {
    const std::vector<AnswerRow> table = answerTable(characters);
    PickStatistics stats;
    long long totalQuestions = 0;
    for (int seed = 0; seed < seeds; ++seed) {
        // Every secret meets the same coin, so each seed plays out one tree
        // of questions and the average is that tree's.
        for (std::size_t secret = 0; secret < table.size(); ++secret) {
            std::mt19937 coin(static_cast<std::mt19937::result_type>(seed));
            ++stats.runs;
            const std::optional<int> asked = questionsToSingleOut(table, secret, coin);
            if (!asked) {
                ++stats.unresolvedRuns;
                continue;
            }
            totalQuestions += *asked;
            stats.worstQuestions = std::max(stats.worstQuestions, *asked);
        }
    }
    const int resolved = stats.runs - stats.unresolvedRuns;
    if (resolved > 0) stats.averageQuestions = static_cast<double>(totalQuestions) / resolved;
    // Three characters alike give three pairs, such as (1, 2), (1, 3) and (2, 3).
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[i] == table[j]) stats.twins.emplace_back(i + 1, j + 1);
    return stats;
}

std::string characterReport(const std::vector<Character>& characters, int seeds) {
    const PickStatistics stats = consideredPickStatistics(characters, seeds);
    std::array<char, 200> line{};
    std::snprintf(line.data(), line.size(),
                  "El ordenador en el nivel 6, con %zu secretos y %d semillas: %.2f preguntas de "
                  "media y %d como mucho para dar con el secreto\n",
                  characters.size(), seeds, stats.averageQuestions, stats.worstQuestions);
    // The search for the point starts at the colon after the seeds, so 5.25 becomes 5,25; if the
    // locale has already printed a comma, nothing is found and the line stays as it is.
    std::string report = line.data();
    // The decimal comma of Spanish.
    if (const std::size_t point = report.find('.', report.find(": ")); point != std::string::npos)
        report[point] = ',';
    if (stats.unresolvedRuns > 0)
        report += "En " + std::to_string(stats.unresolvedRuns) + " de " +
                  std::to_string(stats.runs) + " partidas se acabaron las preguntas\n";
    if (stats.twins.empty()) report += "Cada dos personas se distinguen en alguna pregunta\n";
    for (const auto& [a, b] : stats.twins)
        report += "Ninguna pregunta distingue a " + nameOf(characters, a) + " de " +
                  nameOf(characters, b) + "\n";
    return report;
}

}  // namespace zk::studio
