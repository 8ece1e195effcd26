#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A request for an advert of network A: the targeting hints the network is given along with a
// load. Built with AdRequest::Builder, in the order the options are added.
struct AdRequest {
    enum class Gender { Unknown, Male, Female };
    struct Date {
        int year = 0, month = 0, day = 0;
        bool operator==(const Date&) const = default;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> childDirected;  // unset: the request says nothing about it
    std::vector<std::pair<std::string, std::string>> extras;

    bool empty() const {
        return testDevices.empty() && keywords.empty() && gender == Gender::Unknown && !birthday &&
               !childDirected && extras.empty();
    }

    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(std::string id) {
        r_.testDevices.push_back(std::move(id));
        return *this;
    }
    Builder& AddKeyword(std::string word) {
        r_.keywords.push_back(std::move(word));
        return *this;
    }
    Builder& SetGender(Gender g) {
        r_.gender = g;
        return *this;
    }
    Builder& SetBirthday(Date d) {
        r_.birthday = d;
        return *this;
    }
    Builder& TagForChildDirectedTreatment(bool directed) {
        r_.childDirected = directed;
        return *this;
    }
    Builder& AddExtra(std::string key, std::string value) {
        r_.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest Build() const { return r_; }

  private:
    AdRequest r_;
};

}  // namespace game
