#pragma once
// Samples one video for the scan: opens it through `read` (bytes the scan
// serves; no file is opened here), finds its video stream and, for each
// position of the job, seeks to the keyframe before it and decodes forward
// to it, skipping frames nothing refers to while far from it. Each frame is
// shrunk to the job's grey block straight from its luma plane.
//
// Every message goes out through `send` as it is made; the scan gets an
// Info, then one Frame or Missing per position, then Done, or Failed.
#include "app/src/logic/media/video_frames_protocol.h"

#include <cstdint>
#include <functional>

// Reads up to `length` bytes at `offset` into `buffer`: the count read, 0 at
// the end of the file, -1 when the file cannot be read.
using ReadFn = std::function<std::int64_t(std::uint64_t offset, std::uint8_t* buffer, std::uint32_t length)>;
using SendFn = std::function<void(const frames_protocol::Bytes& message)>;

void sampleVideo(const frames_protocol::Job& job, const ReadFn& read, const SendFn& send);
