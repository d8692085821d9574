/*
 * One background thread, started by the first Add, decodes the queued XPM files in the order they
 * were handed over. jobs_ keeps every job not yet taken, and next_ indexes the first undecoded
 * one, so every job before next_ is done. Take blocks on the shared condition variable until its
 * job is done, then removes it. Finish runs when called, and again through the static worker's
 * destructor; it stops the thread and drops results nobody took.
 */
#include "platform/PicturesAhead.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/WEXImage.h"

namespace {

struct Job {
    std::string path;
    bool done = false;
    std::unique_ptr<DecodedXpm> picture;  // null when the file did not decode
};

class Worker {
public:
    // The thread ends before the program does, whichever way it exits.
    ~Worker() { Finish(); }

    void Add(const char *path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A path that is already queued, decoded or not, is not queued again, so there is only one
        // result for one Take.
        if (finished_ || Find(path) != jobs_.end())
            return;
        auto job = std::make_unique<Job>();
        job->path = path;
        jobs_.push_back(std::move(job));
        if (!thread_.joinable())
            thread_ = std::thread(&Worker::Run, this);
        changed_.notify_all();
    }

    std::unique_ptr<DecodedXpm> Take(const char *path) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto at = Find(path);
        if (at == jobs_.end())
            return nullptr;
        Job *job = at->get();
        // The wait releases the lock so the worker can finish the job; a job before next_ is
        // already done, so the wait returns at once.
        changed_.wait(lock, [job] { return job->done; });
        std::unique_ptr<DecodedXpm> picture = std::move(job->picture);
        // Done jobs are all before the next one to decode.
        jobs_.erase(Find(path));
        // Example: with jobs A, B, C and next_ 2, taking A leaves B, C with next_ 1, which still
        // points at C.
        next_--;
        return picture;
    }

    void Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
        // Jobs are cleared only after the join, so the worker never holds a freed job.
        jobs_.clear();
    }

private:
    std::vector<std::unique_ptr<Job>>::iterator Find(const char *path) {
        return std::find_if(jobs_.begin(), jobs_.end(),
                            [path](const std::unique_ptr<Job> &j) { return j->path == path; });
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return finished_ || next_ < jobs_.size(); });
            if (finished_)
                return;
            Job *job = jobs_[next_].get();
            const std::string path = job->path;
            // The path is copied before unlocking, and the decode runs without the lock, so Add
            // and Take on finished jobs are not held up by a slow file.
            lock.unlock();
            auto picture = std::make_unique<DecodedXpm>();
            if (!DecodeXpmFile(path.c_str(), picture.get()))
                picture.reset();
            lock.lock();
            // A job is only taken away once done, so it is still in place.
            job->picture = std::move(picture);
            job->done = true;
            next_++;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Job>> jobs_;  // in the order handed over
    size_t next_ = 0;                         // the first job not decoded
    bool finished_ = false;
    std::thread thread_;
};

Worker sWorker;

}  // namespace

void DecodeAhead(const char *path) {
    if (path)
        sWorker.Add(path);
}

std::unique_ptr<DecodedXpm> TakeDecodedAhead(const char *path) { return path ? sWorker.Take(path) : nullptr; }

void DecodePictureAhead(short id) {
    char path[PATH_MAX];
    if (GetPicturePath(id, path, sizeof path))
        DecodeAhead(path);
}

void DropPictureAhead(short id) {
    char path[PATH_MAX];
    if (GetPicturePath(id, path, sizeof path))
        TakeDecodedAhead(path);
}

void FinishDecodingAhead() { sWorker.Finish(); }
