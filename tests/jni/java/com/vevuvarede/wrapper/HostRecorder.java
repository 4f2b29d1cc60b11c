package com.vevuvarede.wrapper;

import java.util.ArrayList;
import java.util.List;

/** What the game asked of the test host, in order, and how the host answers. */
public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static boolean videoAvailable = false;
    private static String throwFrom = "";

    private HostRecorder() {}

    /** Records a call ("method" or "method:argument"); throws when told to. */
    static synchronized void record(String method, String argument) {
        calls.add(argument == null ? method : method + ":" + argument);
        threads.add(Thread.currentThread().getName());
        if (method.equals(throwFrom)) {
            throw new IllegalStateException("test host failure in " + method);
        }
    }

    static synchronized boolean videoAvailable() {
        return videoAvailable;
    }

    public static synchronized void reset() {
        calls.clear();
        threads.clear();
        videoAvailable = false;
        throwFrom = "";
    }

    public static synchronized void setVideoAvailable(boolean available) {
        videoAvailable = available;
    }

    /** The host method that throws from now on ("" for none). */
    public static synchronized void setThrowFrom(String method) {
        throwFrom = method;
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized String call(int index) {
        return calls.get(index);
    }

    public static synchronized String thread(int index) {
        return threads.get(index);
    }

    /** The code points of a recorded call, in hex ("6C 3A 1F436"): plain ASCII. */
    public static synchronized String codePoints(int index) {
        return codePointsOf(calls.get(index));
    }

    public static String codePointsOf(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(cp).toUpperCase());
        });
        return out.toString();
    }

    /** Text with characters outside the Basic Multilingual Plane, made from code points. */
    public static String sampleText() {
        return "Dipty " + new String(Character.toChars(0x1F436)) + " na\u00EFve "
                + new String(Character.toChars(0x1FA99)) + " \u732B";
    }
}
