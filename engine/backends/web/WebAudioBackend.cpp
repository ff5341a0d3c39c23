/*
 * Plays music and effects through one Web Audio context that JavaScript owns, with the C++ methods
 * as thin calls into it. load() passes a file's bytes or its address over once; the decoded buffer
 * lands in A.buffers under the file's name, and whoever asked for it earlier waits in A.waiting. A
 * playing sound is an entry (A.music, or A.effects by id) that outlives its source node: a source
 * can be started only once, so pausing throws it away and resuming makes a new one at the saved
 * offset. Callbacks arrive late, so they check that their entry is still the current one before
 * they start anything.
 */
#include "engine/backends/web/WebAudioBackend.h"

#include <emscripten.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

// The JavaScript half keeps every decoded buffer and playing source in Module.jmAudio.
// clang-format off
EM_JS(void, jm_audio_init, (), {
    if (Module.jmAudio) return;
    var A = {ctx: null, opened: false, pending: [], buffers: {}, waiting: {}, music: null,
             musicVolume: 1, effectsVolume: 1, effects: {}};
    // Making the audio context takes a noticeable moment, so it is made after the first
    // frame (or at the first touch, if that comes sooner); files handed over before then
    // wait in `pending`, and music asked for before then starts with the context.
    A.open = function() {
        // Reached from the first frame, the first gesture and each late fetch, so only the first
        // call does the work. The flag is set before the context is made, and it stays set if that
        // fails: there is no second try.
        if (A.opened) return;
        A.opened = true;
        try {
            var Ctor = window.AudioContext || window.webkitAudioContext;
            if (Ctor) A.ctx = new Ctor();
        } catch (e) {
            A.ctx = null;
        }
        // Runs after the context is made, because A.decode drops the bytes when there is none.
        var waiting = A.pending;
        A.pending = [];
        waiting.forEach(function(fn) { fn(); });
        A.startMusic();
    };
    // "After the first frame" is when the page says the game has drawn one
    // (Module.jmFirstFrameShown, which the page may have set already: it is called first);
    // the next animation frame may come before the game draws.
    A.later = [];
    A.afterFirstFrame = function(fn) {
        // `later` is a list until the first frame and null from then on, so a function that comes
        // afterwards runs as soon as the browser is free.
        if (A.later) A.later.push(fn);
        else setTimeout(fn, 0);
    };
    var shown = Module.jmFirstFrameShown;
    Module.jmFirstFrameShown = function() {
        if (shown) shown();
        // The list is replaced by null before its functions run, so a second call finds nothing to
        // repeat. setTimeout lets the frame's own call return before the slow work begins.
        var fns = A.later || [];
        A.later = null;
        fns.forEach(function(fn) { setTimeout(fn, 0); });
    };
    A.afterFirstFrame(A.open);
    A.decode = function(name, bytes) {
        if (!A.ctx) return;
        A.ctx.decodeAudioData(bytes, function(buffer) {
            A.buffers[name] = buffer;
            // The waiting list is taken out before its functions run, so each of them is called
            // once; the buffer is stored first, so later requests find it at once.
            var fns = A.waiting[name] || [];
            delete A.waiting[name];
            fns.forEach(function(fn) { fn(buffer); });
        }, function() {
            // Those waiting for this file are forgotten, so their sounds do not start.
            delete A.waiting[name];
            console.warn('audio: ' + name + ' cannot be decoded');
        });
    };
    // Mobile browsers keep sound off until a gesture: resume the context in the first touch,
    // click or key, and play one silent sample in it (Safari unlocks only on a real play).
    var wake = function() {
        A.open();
        if (!A.ctx) return;
        if (A.ctx.state === 'suspended') A.ctx.resume();
        // The silent sample is needed once, but the resume above is tried at every gesture, since
        // a browser may suspend the context again later.
        if (!A.unlocked) {
            A.unlocked = true;
            try {
                var s = A.ctx.createBufferSource();
                s.buffer = A.ctx.createBuffer(1, 1, 22050);
                s.connect(A.ctx.destination);
                s.start(0);
            } catch (x) {}
        }
    };
    ['pointerdown', 'touchstart', 'mousedown', 'keydown'].forEach(function(t) {
        window.addEventListener(t, wake, true);
    });
    A.whenReady = function(name, fn) {
        if (A.buffers[name]) { fn(A.buffers[name]); return; }
        (A.waiting[name] = A.waiting[name] || []).push(fn);
    };
    A.startMusic = function() {
        var m = A.music;
        // Does nothing when a source already runs, so A.open, play and resume can all call it
        // without doubling the music.
        if (!A.ctx || !m || m.paused || m.source) return;
        A.whenReady(m.name, function(buffer) {
            // While the file was decoding the music may have been replaced, paused or started by
            // an earlier callback. Pausing and resuming during the decode, for example, queues two
            // callbacks, and the second one finds m.source set.
            if (A.music !== m || m.paused || m.source) return;
            var s = A.ctx.createBufferSource();
            s.buffer = buffer;
            s.loop = m.loop;
            m.gain = A.ctx.createGain();
            m.gain.gain.value = A.musicVolume;
            s.connect(m.gain).connect(A.ctx.destination);
            // The event also comes after stop(), but by then a pause has set m.source to null, so
            // only music that ran out is marked as ended.
            s.onended = function() { if (m.source === s && !m.loop) { m.source = null; m.ended = true; } };
            // The offset counts all the time played, loops included: a looped piece of 30 seconds
            // paused after 70 goes on at 10.
            s.start(0, m.offset % buffer.duration);
            // Set back by the offset, so that the next pause gets the whole time from one
            // subtraction. Resumed at clock 100 with offset 70, startedAt is 30, and a pause at
            // 105 gives 75.
            m.startedAt = A.ctx.currentTime - m.offset;
            m.source = s;
        });
    };
    A.stopEffectSource = function(id) {
        var e = A.effects[id];
        // Clearing the source before its onended event arrives keeps that event from deleting the
        // entry, which a paused effect still needs.
        if (e && e.source) { try { e.source.stop(); } catch (x) {} e.source = null; }
    };
    A.startEffect = function(id) {
        var e = A.effects[id];
        if (!A.ctx || !e) return;
        A.whenReady(e.name, function(buffer) {
            // An effect stopped during the decode no longer has its entry under this id, and a
            // paused one waits for resume.
            if (A.effects[id] !== e || e.paused || e.source) return;
            var s = A.ctx.createBufferSource();
            s.buffer = buffer;
            s.loop = e.loop;
            s.playbackRate.value = e.pitch;
            var g = A.ctx.createGain();
            // The effect's own gain stays apart from the common volume, so jm_effects_volume can
            // work out the product afresh: 0.5 at volume 0.4 plays at 0.2, and at 0.5 once the
            // volume is 1.
            g.gain.value = e.gain * A.effectsVolume;
            e.gainNode = g;
            var node = s.connect(g);
            // Without a stereo panner the effect still plays, just not panned.
            if (A.ctx.createStereoPanner) {
                var p = A.ctx.createStereoPanner();
                p.pan.value = e.pan;
                node = node.connect(p);
            }
            node.connect(A.ctx.destination);
            // An effect that ran out removes its own entry, so finished sounds do not pile up in
            // A.effects.
            s.onended = function() { if (e.source === s) delete A.effects[id]; };
            s.start(0, e.offset % buffer.duration);
            e.startedAt = A.ctx.currentTime - e.offset;
            e.source = s;
        });
    };
    Module.jmAudio = A;
});

// The bytes are copied at once: decoding may wait for the first frame, while the caller's vector
// is gone as soon as load() returns.
EM_JS(void, jm_audio_load, (const char* name, const unsigned char* data, int size), {
    var A = Module.jmAudio;
    var n = UTF8ToString(name);
    var bytes = HEAPU8.slice(data, data + size).buffer;
    if (A.opened) A.decode(n, bytes);
    else A.pending.push(function() { A.decode(n, bytes); });
});

// Fetches a file that is not in the asset package, after the first frame so that it never
// competes with what the first screen needs.
EM_JS(void, jm_audio_fetch, (const char* name, const char* url), {
    var A = Module.jmAudio;
    var n = UTF8ToString(name);
    var u = UTF8ToString(url);
    var go = function() {
        // Makes sure the context exists before the answer needs decoding. Without one the file is
        // not fetched at all, since nothing could play it.
        A.open();
        if (!A.ctx) return;
        fetch(u).then(function(r) {
            if (!r.ok) throw new Error('HTTP ' + r.status);
            return r.arrayBuffer();
        }).then(function(bytes) {
            A.decode(n, bytes);
        }).catch(function(e) {
            delete A.waiting[n];
            console.warn('audio: ' + u + ' cannot be fetched (' + e.message + ')');
        });
    };
    A.afterFirstFrame(go);
});

// Only the table's reference goes; a source that is playing keeps its buffer and plays on.
EM_JS(void, jm_audio_unload, (const char* name), {
    delete Module.jmAudio.buffers[UTF8ToString(name)];
});

// Each call makes a new entry, even for the same file, and that is how callbacks still waiting for
// the former music see that they are out of date.
EM_JS(void, jm_music_play, (const char* name, int loop), {
    var A = Module.jmAudio;
    if (A.music && A.music.source) { try { A.music.source.stop(); } catch (x) {} }
    A.music = {name: UTF8ToString(name), loop: !!loop, offset: 0, paused: false, source: null,
               ended: false};
    A.startMusic();
});

EM_JS(void, jm_music_stop, (), {
    var A = Module.jmAudio;
    if (A.music && A.music.source) { try { A.music.source.stop(); } catch (x) {} }
    A.music = null;
});

EM_JS(void, jm_music_pause, (), {
    var A = Module.jmAudio;
    var m = A.music;
    if (!m || m.paused) return;
    if (m.source && A.ctx) {
        // Read while the source is still there. Music paused before it could start has no source
        // and keeps its offset.
        m.offset = A.ctx.currentTime - m.startedAt;
        try { m.source.stop(); } catch (x) {}
        m.source = null;
    }
    m.paused = true;
});

EM_JS(void, jm_music_resume, (), {
    var A = Module.jmAudio;
    if (A.music && A.music.paused) { A.music.paused = false; A.startMusic(); }
});

// Counts music as playing from the moment it is asked for, also while its file is decoding or the
// context is not made yet.
EM_JS(int, jm_music_playing, (), {
    var m = Module.jmAudio.music;
    return m && !m.paused && !m.ended ? 1 : 0;
});

// Kept in A.musicVolume too, for music whose gain node is made later.
EM_JS(void, jm_music_volume, (float volume), {
    var A = Module.jmAudio;
    A.musicVolume = volume;
    if (A.music && A.music.gain) A.music.gain.gain.value = volume;
});

EM_JS(void, jm_effect_play, (int id, const char* name, int loop, float pitch, float pan,
                             float gain), {
    var A = Module.jmAudio;
    A.effects[id] = {name: UTF8ToString(name), loop: !!loop, pitch: pitch, pan: pan, gain: gain,
                     offset: 0, paused: false, source: null};
    A.startEffect(id);
});

EM_JS(void, jm_effect_stop, (int id), {
    var A = Module.jmAudio;
    A.stopEffectSource(id);
    delete A.effects[id];
});

EM_JS(void, jm_effects_stop_all, (), {
    var A = Module.jmAudio;
    Object.keys(A.effects).forEach(function(id) { A.stopEffectSource(id); });
    A.effects = {};
});

EM_JS(void, jm_effects_pause_all, (), {
    var A = Module.jmAudio;
    Object.keys(A.effects).forEach(function(id) {
        var e = A.effects[id];
        // Must come before stopEffectSource, which clears e.source. An effect paused earlier has
        // no source, so a second pause leaves its offset alone.
        if (e.source && A.ctx) e.offset = A.ctx.currentTime - e.startedAt;
        A.stopEffectSource(id);
        // Set also on effects still waiting for their file, so that the end of a decode does not
        // start them during the pause.
        e.paused = true;
    });
});

EM_JS(void, jm_effects_resume_all, (), {
    var A = Module.jmAudio;
    Object.keys(A.effects).forEach(function(id) {
        var e = A.effects[id];
        if (e.paused) { e.paused = false; A.startEffect(id); }
    });
});

EM_JS(void, jm_effects_volume, (float volume), {
    var A = Module.jmAudio;
    A.effectsVolume = volume;
    Object.keys(A.effects).forEach(function(id) {
        var e = A.effects[id];
        if (e.gainNode) e.gainNode.gain.value = e.gain * volume;
    });
});
// clang-format on

namespace engine {

WebAudioBackend::WebAudioBackend() {
    // The other JavaScript functions use Module.jmAudio without checking for it, so this comes
    // first. A second backend finds the object there and shares it.
    jm_audio_init();
}

// True means that the file was handed over or asked for, not that it is decoded. A name in mLoaded
// is not read again until unloadEffect takes it out.
bool WebAudioBackend::load(const std::string& file) {
    if (mLoaded.count(file)) {
        return true;
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(file);
    if (bytes.empty()) {
        const size_t music = file.find("music/");
        // Only a path with "music/" in it may be fetched, and one with ".." is refused, so that
        // the address has no steps to a parent folder.
        if (music == std::string::npos || file.find("..") != std::string::npos) {
            log("audio: '%s' not found", file.c_str());
            return false;
        }
        // What stands before "music/" is cut off: "sound/music/theme.mp3" becomes
        // "assets/music/theme.mp3".
        const std::string url = "assets/" + file.substr(music);
        jm_audio_fetch(file.c_str(), url.c_str());
        mLoaded.insert(file);
        return true;
    }
    jm_audio_load(file.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    mLoaded.insert(file);
    return true;
}

void WebAudioBackend::attach(float musicVolume, float effectsVolume) {
    setBackgroundMusicVolume(musicVolume);
    setEffectsVolume(effectsVolume);
}

void WebAudioBackend::preloadBackgroundMusic(const std::string& file) {
    load(file);
}

void WebAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (load(file)) {
        jm_music_play(file.c_str(), loop ? 1 : 0);
    }
}

void WebAudioBackend::stopBackgroundMusic() {
    jm_music_stop();
}

void WebAudioBackend::pauseBackgroundMusic() {
    jm_music_pause();
}

void WebAudioBackend::resumeBackgroundMusic() {
    jm_music_resume();
}

bool WebAudioBackend::isBackgroundMusicPlaying() const {
    return jm_music_playing() != 0;
}

void WebAudioBackend::setBackgroundMusicVolume(float volume) {
    jm_music_volume(volume);
}

void WebAudioBackend::preloadEffect(const std::string& file) {
    load(file);
}

void WebAudioBackend::unloadEffect(const std::string& file) {
    // Erasing the name as well lets the next load() read and decode the file again.
    if (mLoaded.erase(file)) {
        jm_audio_unload(file.c_str());
    }
}

unsigned WebAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    if (!load(file)) {
        return 0;
    }
    // Ids start at 1, which leaves 0 to mean that nothing was played.
    const unsigned id = mNextId++;
    jm_effect_play(static_cast<int>(id), file.c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudioBackend::stopEffect(unsigned id) {
    jm_effect_stop(static_cast<int>(id));
}

void WebAudioBackend::stopAllEffects() {
    jm_effects_stop_all();
}

void WebAudioBackend::pauseAllEffects() {
    jm_effects_pause_all();
}

void WebAudioBackend::resumeAllEffects() {
    jm_effects_resume_all();
}

void WebAudioBackend::setEffectsVolume(float volume) {
    jm_effects_volume(volume);
}

}  // namespace engine
