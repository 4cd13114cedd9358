#include "app/bots/Purchase.h"

#include "app/bots/Journal.h"
#include "app/bots/Login.h"
#include "app/bots/Options.h"
#include "game/protocol/OrderRequests.h"
#include "game/protocol/RestPaths.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <httplib.h>

namespace KestroCatBots {

namespace {

using Clock = std::chrono::steady_clock;

// The reference server's sandbox payment service (what the desktop sandbox store calls).
constexpr std::string_view SandboxOrderPath = "/sandbox/pay/v1/order";

struct Answer {
    bool answered = false; // an envelope came back
    int code = -1;
    std::string message;
    nlohmann::json data;
    std::string error; // why there was no envelope
};

Answer Post(httplib::Client& client, std::string_view path, const std::string& unionId,
            const nlohmann::ordered_json& body, SampleMap& samples) {
    httplib::Headers headers{{"atVo", nlohmann::json{{"unionId", unionId}}.dump()}};
    const auto sent = Clock::now();
    auto response = client.Post(std::string(path), headers, body.dump(), "application/json");
    auto& entry = samples[std::string(path)];
    entry.micros.push_back(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count());
    Answer answer;
    if (!response) {
        answer.error = httplib::to_string(response.error());
        return answer;
    }
    auto envelope = nlohmann::json::parse(response->body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("c") || !envelope["c"].is_number_integer()) {
        // A server killed mid-answer, or a proxy's page: nothing was said about the order.
        answer.error = "HTTP " + std::to_string(response->status) + " without an envelope";
        return answer;
    }
    answer.answered = true;
    answer.code = envelope["c"].get<int>();
    answer.message = envelope.value("m", std::string());
    if (envelope.contains("d")) {
        answer.data = envelope["d"];
    }
    if (answer.code != 0) {
        ++entry.refused;
    }
    return answer;
}

// The answers after which the client drops an unverified order: the credit, and the server's
// refusals of the order (100014) or of the request (1000).
bool EndsVerification(int code) {
    return code == 0 || code == 100014 || code == 1000;
}

int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

Buyer::Buyer(const Options& options, Totals& totals, int threads) : _options(options), _totals(totals) {
    _samples.resize(static_cast<size_t>(std::max(1, threads)));
    for (size_t i = 0; i < _samples.size(); ++i) {
        _threads.emplace_back([this, i] { Work(i); });
    }
}

Buyer::~Buyer() {
    Drain(Clock::now());
}

void Buyer::Buy(PurchaseRequest request, Done done) {
    {
        std::lock_guard lock(_mutex);
        if (!_draining) {
            _jobs.push_back({.request = std::move(request), .done = std::move(done), .due = Clock::now()});
            _wake.notify_one();
            return;
        }
    }
    done();
}

void Buyer::Drain(Clock::time_point deadline) {
    {
        std::lock_guard lock(_mutex);
        if (!_draining) {
            _draining = true;
            _deadline = deadline;
        }
        _wake.notify_all();
    }
    for (auto& thread : _threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

SampleMap Buyer::Stats() const {
    SampleMap all;
    std::lock_guard lock(_mutex);
    for (const auto& samples : _samples) {
        Merge(all, samples);
    }
    return all;
}

void Buyer::Work(size_t index) {
    const auto client = MakeHttpClient(_options);
    std::unique_lock lock(_mutex);
    while (true) {
        if (_draining) {
            // Purchases not begun are dropped; made orders are verified until the deadline.
            const bool late = Clock::now() >= _deadline;
            std::vector<Done> dropped;
            std::erase_if(_jobs, [&](Job& job) {
                if (!job.orderNum.empty() && !late) {
                    return false;
                }
                if (!job.orderNum.empty()) {
                    ++leftUnverified;
                }
                dropped.push_back(std::move(job.done));
                return true;
            });
            const bool empty = _jobs.empty();
            lock.unlock();
            for (auto& done : dropped) {
                done();
            }
            if (empty) {
                return;
            }
            lock.lock();
        }
        if (_jobs.empty()) {
            _wake.wait(lock);
            continue;
        }
        auto next = std::min_element(_jobs.begin(), _jobs.end(),
                                     [](const Job& a, const Job& b) { return a.due < b.due; });
        const auto now = Clock::now();
        if (next->due > now) {
            _wake.wait_until(lock, _draining ? std::min(next->due, _deadline) : next->due);
            continue;
        }
        Job job = std::move(*next);
        _jobs.erase(next);
        lock.unlock();
        const bool finished = Step(*client, _samples[index], job);
        lock.lock();
        if (!finished) {
            _jobs.push_back(std::move(job));
        }
    }
}

bool Buyer::Step(httplib::Client& client, SampleMap& samples, Job& job) {
    const auto& request = job.request;
    auto log = [&](std::string_view event, std::string_view command, const nlohmann::json& body) {
        if (_totals.journal != nullptr) {
            _totals.journal->Write(request.unionId, event, command, body.dump());
        }
    };
    if (job.orderNum.empty()) {
        nlohmann::ordered_json body;
        body["placementId"] = request.placementId;
        body["casId"] = request.casId;
        body["developerExtra"] = "";
        const Answer made = Post(client, SandboxOrderPath, request.unionId, body, samples);
        const std::string orderNum = made.code == 0 && made.data.is_object()
                                         ? made.data.value("orderNum", std::string())
                                         : std::string();
        if (orderNum.empty()) {
            ++payFailures;
            log("payFailed", "order",
                {{"placementId", request.placementId},
                 {"code", made.code},
                 {"error", made.answered ? made.message : made.error}});
            job.done();
            return true;
        }
        ++paid;
        job.orderNum = orderNum;
        log("paid", "order",
            {{"orderNum", orderNum},
             {"placementId", request.placementId},
             {"productId", made.data.value("productId", std::string())}});
    }
    KestroCat::Model::SaveOrderModel order;
    order.unionId = request.unionId;
    order.casId = request.casId;
    order.orderNum = job.orderNum;
    // A new sign for every attempt: the server takes each sign once.
    order.requestTime = std::max(UnixSeconds(), job.lastRequestTime + 1);
    order.sign = order.ComputeSign();
    job.lastRequestTime = order.requestTime;
    const Answer verified =
        Post(client, KestroCat::Protocol::RestPath::SaveOrder, request.unionId, order.ToJson(), samples);
    if (!verified.answered || !EndsVerification(verified.code)) {
        // Kept and tried again, as the client keeps an order whose verification failed without
        // a refusal (no answer, or a server error such as 5000).
        ++retried;
        nlohmann::json kept{{"orderNum", job.orderNum},
                            {"error", verified.answered ? verified.message : verified.error}};
        if (verified.answered) {
            kept["code"] = verified.code;
        }
        log("unverified", "saveOrder", kept);
        const auto wait = ReconnectWait(_options, job.failures);
        ++job.failures;
        job.due = Clock::now() + wait;
        return false;
    }
    if (verified.code != 0) {
        ++refused;
        log("verifyRefused", "saveOrder",
            {{"orderNum", job.orderNum}, {"code", verified.code}, {"message", verified.message}});
        job.done();
        return true;
    }
    ++credited;
    nlohmann::json answer = verified.data.is_object() ? verified.data : nlohmann::json::object();
    answer["orderNum"] = job.orderNum;
    log("credited", "saveOrder", answer);
    job.done();
    return true;
}

} // namespace KestroCatBots
