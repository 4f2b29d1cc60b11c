package com.vevuvarede.check;

/** A native method the tests bind to code of their own, and a Java method that calls it. */
public final class NativeCall {
    private NativeCall() {}

    public static native void run();

    /** Runs the bound native method from a Java frame. */
    public static void fromJava() {
        run();
    }
}
