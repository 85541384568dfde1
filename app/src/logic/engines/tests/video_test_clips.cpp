/*
 * Builds the shared clip collection with ffmpeg when videoTestClips is first called. A master of
 * six two-second scenes is written to a scratch folder; the copies and some look-alikes are
 * encoded from it, while the other look-alikes are assembled from scenes in another order or with
 * another seed. Function-local statics own the folders and the finished list, so the files last
 * until the process ends and later calls only return the list.
 */
#include "app/src/logic/engines/tests/video_test_clips.h"

#include <QProcess>

#include <memory>
#include <stdexcept>

namespace {

const QString kSize = QStringLiteral("160x90");

// Six pictures from lavfi sources, `seed` varying them.
QStringList sceneInputs(int seed) {
  const QString s = kSize;
  // A source's place in this list is the number by which `order` names it. Seeds 0, 1 and 2 give
  // start scales of 3.0, 2.5 and 2.0 and rules 110, 90 and 70; the first and last sources do not
  // use the seed.
  const QStringList sources = {
      "testsrc2=s=" + s + ":r=25",
      "mandelbrot=s=" + s + ":r=25:start_scale=" + QString::number(3.0 - 0.5 * seed),
      "life=s=" + s + ":r=25:seed=" + QString::number(7 + seed) + ":mold=10:life_color=#00ff00:death_color=#aa0000",
      "cellauto=s=" + s + ":r=25:rule=" + QString::number(110 - seed * 20),
      "sierpinski=s=" + s + ":r=25:seed=" + QString::number(3 + seed),
      "smptehdbars=s=" + s + ":r=25",
  };
  QStringList arguments;
  for (const QString& source : sources) arguments << "-f" << "lavfi" << "-i" << source;
  return arguments;
}

// Two seconds of each input in `order`, concatenated into [out]: one picture
// of it (which one follows `seed`) panned slowly, as a photograph in a video.
QString concatFilter(int seed, const std::vector<int>& order) {
  QString filter;
  QString joined;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const QString label = "s" + QString::number(k);
    // One frame, number seed * 10, is cut out and repeated 49 times: 50 frames, or two seconds at
    // 25 a second. The crop window moves 4 pixels right and 2 down per second, ending near x = 8,
    // y = 4, within the 16 × 9 pixels to spare.
    filter += QString("[%1]trim=start_frame=%2:end_frame=%3,setpts=PTS-STARTPTS,loop=loop=49:size=1,setpts=N/25/TB,"
                      "crop=w=144:h=81:x=t*4:y=t*2,scale=160:90,setsar=1,format=yuv420p[%4];")
                  .arg(order[k])
                  .arg(seed * 10)
                  .arg(seed * 10 + 1)
                  .arg(label);
    joined += "[" + label + "]";
  }
  // concat needs segments of the same size and shape, which is why each one ends in the same
  // scale, setsar and format.
  return filter + joined + QString("concat=n=%1:v=1[out]").arg(order.size());
}

void makeScenes(const std::string& path, int seed, const std::vector<int>& order) {
  QStringList arguments = sceneInputs(seed);
  // The low quantiser keeps the master close to its source pictures, so clips encoded from it
  // inherit little coding damage.
  arguments << "-filter_complex" << concatFilter(seed, order) << "-map" << "[out]" << "-c:v" << "libx264" << "-preset"
            << "ultrafast" << "-qp" << "4" << QString::fromStdString(path);
  runFfmpeg(arguments);
}

// Sources of the collection, outside its folder.
const TempTree& scratch() {
  // In the scanned folder the master would itself join the group of copies.
  static const std::unique_ptr<TempTree> tree = std::make_unique<TempTree>();
  return *tree;
}

std::string masterPath() {
  // If ffmpeg fails, the exception leaves the static uninitialised and the next call tries again.
  static const std::string path = [] {
    const std::string p = scratch().path("master.mkv");
    makeScenes(p, 0, {0, 1, 2, 3, 4, 5});
    return p;
  }();
  return path;
}

}  // namespace

void runFfmpeg(const QStringList& arguments) {
  QProcess ffmpeg;
  // With -nostdin ffmpeg cannot ask whether to overwrite a file, so -y answers beforehand.
  ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
  if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    throw std::runtime_error("ffmpeg failed: " + ffmpeg.readAllStandardError().toStdString());
  }
}

void encodeMaster(const std::string& path, const QStringList& outputArguments) {
  // The arguments stand between input and output, so ffmpeg takes them as output options: -ss and
  // -t cut the decoded pictures, not the reading of the master.
  runFfmpeg(QStringList{"-i", QString::fromStdString(masterPath())} + outputArguments << QString::fromStdString(path));
}

const VideoTestClips& videoTestClips() {
  static const std::unique_ptr<TempTree> tree = std::make_unique<TempTree>();
  static const VideoTestClips clips = [] {
    VideoTestClips c;
    c.folder = tree->root();
    const auto copy = [&](const std::string& name, const QStringList& arguments) {
      const std::string path = tree->path(name);
      encodeMaster(path, arguments);
      c.copies.push_back(path);
    };
    const QStringList h264{"-c:v", "libx264", "-preset", "ultrafast"};
    // Tests rely on the order of the first two: copies.front() is this H.264 file and copies[1]
    // the VP9 one.
    copy("h264.mp4", h264);
    copy("vp9.webm", {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-crf", "40", "-b:v", "0"});
    copy("mpeg4.avi", {"-c:v", "mpeg4", "-q:v", "5"});
    copy("hevc.mkv", {"-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=none"});
    copy("av1.mp4", {"-c:v", "libsvtav1", "-preset", "12"});
    copy("larger.mp4", QStringList{"-vf", "scale=320:180"} + h264);
    // 120 rows less the 90 of the picture and the 15 above it leave 15 below.
    copy("letterboxed.mp4", QStringList{"-vf", "pad=160:120:0:15:black"} + h264);
    // Starting 0.6 s in and lasting 10.8 s, this drops 0.6 s at each end and keeps 90 % of the 12
    // s.
    copy("trimmed.mkv", QStringList{"-ss", "0.6", "-t", "10.8"} + h264);
    copy("15fps.mp4", QStringList{"-r", "15"} + h264);
    copy("brighter.mp4", QStringList{"-vf", "eq=brightness=0.08"} + h264);
    // The same stream in another container.
    const std::string remuxed = tree->path("remuxed.mkv");
    runFfmpeg({"-i", QString::fromStdString(c.copies.front()), "-c", "copy", QString::fromStdString(remuxed)});
    c.copies.push_back(remuxed);

    const auto lookAlike = [&](const std::string& name, const QStringList& arguments) {
      const std::string path = tree->path(name);
      encodeMaster(path, arguments);
      c.lookAlikes.push_back(path);
    };
    lookAlike("mirrored.mp4", QStringList{"-vf", "hflip"} + h264);
    lookAlike("first-half.mp4", QStringList{"-t", "6"} + h264);
    const std::string other = tree->path("other.mp4");
    makeScenes(other, 1, {3, 5, 1, 4, 2, 0});
    c.lookAlikes.push_back(other);
    // The master's first three seconds, then scenes of a video not in the collection.
    const std::string tail = scratch().path("tail.mkv");
    makeScenes(tail, 2, {2, 0, 5, 3, 1, 4});
    const std::string intro = tree->path("shared-intro.mp4");
    // Three seconds of the master and nine of the tail make 12 s again, so the length gives
    // nothing away and only the pictures can tell this clip from the copies.
    runFfmpeg({"-i", QString::fromStdString(masterPath()), "-i", QString::fromStdString(tail), "-filter_complex",
               "[0]trim=duration=3,setpts=PTS-STARTPTS[a];[1]trim=start=3,setpts=PTS-STARTPTS[b];[a][b]concat=n=2:v=1[out]",
               "-map", "[out]", "-c:v", "libx264", "-preset", "ultrafast", QString::fromStdString(intro)});
    c.lookAlikes.push_back(intro);
    const std::string reordered = tree->path("reordered.mp4");
    // The master's own pictures and length, so only the order of the scenes sets it apart.
    makeScenes(reordered, 0, {5, 4, 3, 2, 1, 0});
    c.lookAlikes.push_back(reordered);
    return c;
  }();
  return clips;
}
