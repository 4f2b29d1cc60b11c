package com.vevuvarede.launcher;

import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;

/**
 * Starts GameRun from its own class loader, as Android starts an application:
 * the host classes and the game library belong to that loader, and the system
 * class loader cannot see them. Usage: IsolatedLaunch CLASS_DIR
 */
public final class IsolatedLaunch {
    private IsolatedLaunch() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.out.println("usage: IsolatedLaunch CLASS_DIR");
            System.exit(2);
        }
        try {
            Class.forName("com.vevuvarede.wrapper.VideoWrapper", false, ClassLoader.getSystemClassLoader());
            System.out.println("FAIL the host classes must not be on the system class path");
            System.exit(1);
        } catch (ClassNotFoundException expected) {
            // as on Android
        }
        URL classes = Paths.get(args[0]).toUri().toURL();
        int failures;
        try (URLClassLoader app = new URLClassLoader("tovrika-app", new URL[] {classes},
                ClassLoader.getPlatformClassLoader())) {
            Method run = app.loadClass("com.vevuvarede.harness.GameRun").getMethod("run");
            failures = (Integer) run.invoke(null);
        }
        System.exit(failures == 0 ? 0 : 1);
    }
}
