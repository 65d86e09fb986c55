// Ruffle makes an AudioContext for every movie it loads, and holds the movie
// back 200 ms when that context is not running yet; a context made afresh
// starts suspended and runs a moment later. So one context of each rate
// asked for is made ahead, already running when a player asks, and the next
// one is made at once.
//
// Ruffle mixes its sound into two short buffers and refills each when the
// other has played out, so it is never more than about 0.1 s ahead of the
// speaker: a page busy for longer than that (a movie starting, a busy
// machine) broke the sound up. Here a buffer is refilled as soon as less than
// kAhead of sound is queued, and plays from a copy of its own, as Ruffle
// writes its next sound into the same buffer.
//
// The page asks whether any sound is still to be heard
// (window.hifzSound.sounding): a movie whose sound fell behind its frames
// on a busy machine has not ended until it is heard.
//
// The end of a movie's sound may still be queued when the page puts its
// player to rest (window.hifzSound.rest): the context plays that out before
// it is suspended, or closed. A player paused, or closed while it plays (a
// stop, another movie), falls silent at once.
//
// A context its player closes is really closed: its player's loop of sound
// buffers runs on it until then, and a context kept alive for the next
// player kept that loop, and every later player's, going while nothing
// played.
"use strict";
(() => {
  const NativeAudioContext = window.AudioContext;
  const kAhead = 0.1;
  const kLongestTail = 0.5;
  // Quieter than this, a sample is silence (-80 dBFS).
  const kQuiet = 1e-4;
  const spares = new Map();
  let resting = false;
  const live = new Set();
  const keyOf = (options) => String(options?.sampleRate ?? "");
  const nativeBuffer = Object.getOwnPropertyDescriptor(AudioBufferSourceNode.prototype, "buffer");

  function copyOf(context, buffer) {
    const copy = context.createBuffer(buffer.numberOfChannels, buffer.length, buffer.sampleRate);
    for (let channel = 0; channel < buffer.numberOfChannels; ++channel)
      copy.copyToChannel(buffer.getChannelData(channel), channel);
    return copy;
  }

  function loud(buffer) {
    for (let channel = 0; channel < buffer.numberOfChannels; ++channel)
      if (buffer.getChannelData(channel).some((sample) => Math.abs(sample) > kQuiet)) return true;
    return false;
  }

  // What a context's sources have queued, and whether its player may fill
  // more: not while it is held (put to rest, paused or closed).
  class Queue {
    constructor(context) {
      this.context = context;
      this.until = 0;
      // When the last buffer with sound in it ends, and whether the last one
      // queued had any: the player's sound may go on.
      this.soundUntil = 0;
      this.lastLoud = false;
      this.held = false;
      this.closing = false;
      this.waiting = [];
      // Called at the next buffer the player fills.
      this.filled = [];
      // What at() plays to keep the time.
      this.silence = context.createBuffer(1, 1, context.sampleRate);
      context.addEventListener("statechange", () => this.wake());
    }

    // From a sample's time on the context to when it is heard: the
    // context's own buffer, then the device's (they add up).
    latency() {
      return (this.context.outputLatency || 0) + (this.context.baseLatency || 0);
    }

    tail() {
      const left = Math.min(kLongestTail, this.until - this.context.currentTime);
      return left > 0 ? left + this.latency() : 0;
    }

    open() {
      return !this.held && this.context.state === "running";
    }

    sounding() {
      return (
        !this.closing &&
        this.context.state === "running" &&
        (this.lastLoud || this.soundUntil + this.latency() > this.context.currentTime)
      );
    }

    // Never from within Ruffle's own call, which holds the buffer it refills.
    wake() {
      if (!this.open() || !this.waiting.length) return;
      const asks = this.waiting.splice(0);
      queueMicrotask(() => asks.forEach((ask) => ask()));
    }
  }

  // Calls `then` once the queue's context has played up to `when`. A silent
  // sound ending then keeps the time: the page's timers are slowed while it
  // is hidden, the sound's own events are not.
  function at(queue, when, then) {
    const context = queue.context;
    const mark = BaseAudioContext.prototype.createBufferSource.call(context);
    mark.buffer = queue.silence;
    mark.connect(context.destination);
    mark.onended = then;
    mark.start(Math.max(when, 0));
  }

  // Calls Ruffle's `onended` handler of `source` once less than kAhead is
  // queued after `end`; returns what takes it back.
  function refillAhead(queue, source, end, handler) {
    const ask = () => {
      if (!handler) return;
      if (!queue.open()) {
        queue.waiting.push(ask);
        return;
      }
      const refill = handler;
      handler = null;
      refill.call(source);
    };
    at(queue, end - kAhead, ask);
    return () => {
      handler = null;
    };
  }

  function fillingAhead(context, queue) {
    const makeSource = context.createBufferSource.bind(context);
    context.createBufferSource = () => {
      const source = makeSource();
      let handler = null;
      let takeBack = () => {};
      let withSound = false;
      Object.defineProperty(source, "buffer", {
        get: () => nativeBuffer.get.call(source),
        set: (buffer) => {
          withSound = !!buffer && loud(buffer);
          nativeBuffer.set.call(source, buffer && copyOf(context, buffer));
        },
      });
      // Ruffle drops a buffer by taking its handler away.
      Object.defineProperty(source, "onended", {
        get: () => handler,
        set: (next) => {
          handler = next;
          if (!next) takeBack();
        },
      });
      const start = source.start.bind(source);
      source.start = (when = 0, offset = 0, ...duration) => {
        const length = duration.length ? duration[0] : (source.buffer?.duration ?? 0) - offset;
        const end = Math.max(when, context.currentTime) + length;
        queue.until = Math.max(queue.until, end);
        queue.lastLoud = withSound;
        if (withSound) queue.soundUntil = Math.max(queue.soundUntil, end);
        queue.filled.splice(0).forEach((then) => queueMicrotask(then));
        const started = start(when, offset, ...duration);
        if (handler) takeBack = refillAhead(queue, source, end, handler);
        return started;
      };
      return source;
    };
  }

  function playingOutItsTail(context, queue) {
    const native = {};
    for (const name of ["resume", "suspend", "close"]) native[name] = context[name].bind(context);
    let playingOut = 0;
    const settle = () => {
      clearTimeout(playingOut);
      playingOut = 0;
    };
    // Ruffle may still ask a context it gave up to resume or suspend: a
    // closed one stays closed, without an error in the log.
    context.resume = () => {
      if (context.state === "closed" || queue.closing) return Promise.resolve();
      settle();
      queue.held = false;
      // A context closed before it ran refuses the resume asked for: nothing
      // is left to resume.
      const resumed = native.resume().catch((error) => {
        if (context.state !== "closed" && !queue.closing) throw error;
      });
      queue.wake();
      return resumed;
    };
    context.suspend = () => {
      if (context.state === "closed" || queue.closing) return Promise.resolve();
      queue.held = true;
      settle();
      const tail = resting ? queue.tail() : 0;
      if (!tail) return native.suspend();
      playingOut = setTimeout(() => {
        playingOut = 0;
        native.suspend();
      }, tail * 1000);
      return Promise.resolve();
    };
    context.close = () => {
      if (context.state === "closed" || queue.closing) return Promise.resolve();
      queue.closing = true;
      queue.held = true;
      live.delete(queue);
      if (!playingOut) return native.close();
      settle();
      setTimeout(native.close, queue.tail() * 1000);
      return Promise.resolve();
    };
  }

  function made(options) {
    const context = new NativeAudioContext(options);
    const queue = new Queue(context);
    live.add(queue);
    fillingAhead(context, queue);
    playingOutItsTail(context, queue);
    return context;
  }

  window.hifzSound = {
    sounding() {
      for (const queue of live) if (queue.sounding()) return true;
      return false;
    },
    // Calls `then` once every player that may fill its buffers has filled
    // the next one, or after `longest` ms: a sound a movie started is mixed
    // only then, so until then sounding() does not know of it.
    afterNextFill(then, longest) {
      const filling = [...live].filter((queue) => queue.open());
      let left = filling.length;
      if (!left) {
        then();
        return;
      }
      let done = false;
      const once = () => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        then();
      };
      const timer = setTimeout(once, longest);
      for (const queue of filling)
        queue.filled.push(() => {
          if (--left === 0) once();
        });
    },
    // Runs `suspend`, which puts a player whose movie has ended to rest.
    rest(suspend) {
      resting = true;
      try {
        suspend();
      } finally {
        resting = false;
      }
    },
  };

  window.AudioContext = function AudioContext(options) {
    const key = keyOf(options);
    const spare = spares.get(key);
    spares.set(key, made(options));
    if (!spare || spare.state === "closed") return made(options);
    return spare;
  };
  window.AudioContext.prototype = NativeAudioContext.prototype;
})();
