#pragma once
// The English left on a screen in another language: the same screens, shown once in English and
// once in the other language, give their texts in the same order; a text that reads the same in
// both is English left over unless it is not a word (a number, "x4"), or it is the same in both
// languages on purpose (a name, "OK").
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> leftInEnglish(const std::vector<std::string>& english,
                                              const std::vector<std::string>& other,
                                              const std::set<std::string>& sameInBoth) {
    auto wordy = [](const std::string& s) {
        int run = 0;
        for (unsigned char c : s) {
            run = std::isalpha(c) ? run + 1 : 0;
            if (run >= 3) return true;
        }
        return false;
    };
    std::vector<std::string> left;
    for (size_t i = 0; i < english.size() && i < other.size(); ++i)
        if (english[i] == other[i] && wordy(english[i]) && !sameInBoth.count(english[i]))
            left.push_back(english[i]);
    return left;
}

}  // namespace testsupport
