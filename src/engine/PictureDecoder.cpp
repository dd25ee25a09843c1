/*
 * Picture jobs pass through one shared State under one mutex: Submit queues a job, the worker
 * moves it out, decodes it and files the result in done under its number, and Take hands that
 * result over. Decoding on the worker runs with the mutex released, so the other calls can go on
 * meanwhile. Where threads are not available, a job stays queued until Take asks for it and
 * decodes it on the spot.
 */
#include "engine/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Threads.h"

namespace {

struct Job {
    uint64_t id = 0;
    std::vector<uint8_t> bytes;
    std::string name;
};

struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::map<uint64_t, std::shared_ptr<Texture>> done;
    uint64_t running = 0;  // the job being decoded, 0 when none
    // Numbers start at 1 because running uses 0 for no job.
    uint64_t nextId = 1;
    bool stop = false;
    bool initialised = false;
    std::thread worker;
};

State& S() {
    static State* s = new State;  // never destroyed: the thread ends in Shutdown()
    return *s;
}

void Work() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
        if (s.stop) return;
        Job job = std::move(s.queue.front());
        s.queue.pop_front();
        s.running = job.id;
        lock.unlock();
        std::shared_ptr<Texture> picture = Texture::Decode(job.bytes, job.name);
        job.bytes = {};
        lock.lock();
        // A job cancelled while it ran is no longer `running`; its picture is dropped.
        if (s.running == job.id) s.done[job.id] = std::move(picture);
        s.running = 0;
    }
}

}  // namespace

uint64_t PictureDecoder::Submit(std::vector<uint8_t> bytes, std::string name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.worker.joinable() && !s.initialised) {
        // The decoders' set-up is done here, on the frame thread, not lazily on the worker.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        // This stays set through Shutdown, so a restarted worker does not repeat the set-up.
        s.initialised = true;
    }
    if (Threads::kAvailable && !s.worker.joinable()) {
        s.stop = false;
        s.worker = std::thread(Work);
    }
    const uint64_t id = s.nextId++;
    s.queue.push_back(Job{id, std::move(bytes), std::move(name)});
    s.wake.notify_one();
    return id;
}

bool PictureDecoder::Take(uint64_t job, std::shared_ptr<Texture>& out) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!Threads::kAvailable) {
        // No worker: a job is decoded here, on the first ask after the frame that submitted it.
        auto queued = std::find_if(s.queue.begin(), s.queue.end(), [job](const Job& j) { return j.id == job; });
        if (queued != s.queue.end()) {
            Job j = std::move(*queued);
            s.queue.erase(queued);
            s.done[job] = Texture::Decode(j.bytes, j.name);
        }
    }
    // A picture that could not be decoded has an entry too, holding null, so the entry and not the
    // pointer tells that the job is over.
    auto it = s.done.find(job);
    if (it == s.done.end()) return false;
    out = std::move(it->second);
    s.done.erase(it);
    return true;
}

void PictureDecoder::Cancel(uint64_t job) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.queue, [job](const Job& j) { return j.id == job; });
    // The decode under way is not interrupted; clearing running makes the worker drop its result,
    // and Pending stops counting it at once.
    if (s.running == job) s.running = 0;
    s.done.erase(job);
}

int PictureDecoder::Pending() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.queue.size() + s.done.size() + (s.running ? 1 : 0));
}

void PictureDecoder::Shutdown() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
        s.queue.clear();
        s.running = 0;
        s.wake.notify_all();
    }
    // Joined with the mutex released: the worker must take it to see stop, so joining under it
    // would deadlock. A decode under way is waited for.
    if (s.worker.joinable()) s.worker.join();
    std::lock_guard lock(s.mutex);
    s.done.clear();
    // Reset only after the join, or the worker could miss the request and wait on.
    s.stop = false;
}
