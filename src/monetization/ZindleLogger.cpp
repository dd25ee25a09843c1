/*
 * Opens the store page or the privacy page and, on Android, shares text through the system's
 * chooser by way of JNI. Both share methods end in StartShareChooser, which builds the intent step
 * by step and logs a failure instead of returning it. The component keeps one holder in local:
 * Instance makes it on first use, Awake destroys a second copy, and OnDestroy frees the place
 * again.
 */
#include "monetization/ZindleLogger.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "monetization/AdsConfig.h"
#include "monetization/crosspromoHelper.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <jni.h>
#endif

namespace {

#ifdef __ANDROID__
// An ACTION_SEND intent with the text, wrapped in a chooser titled "Share", started from the
// current activity.
void StartShareChooser(const std::string& text) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) {
        Debug::LogError("Share: no Android activity to share from");
        return;
    }
    jclass intentClass = env->FindClass("android/content/Intent");
    jmethodID ctor = env->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;)V");
    // Intent has many putExtra overloads; this descriptor picks the one taking two strings. A
    // descriptor that matches no method makes the lookup fail with a pending Java exception.
    jmethodID putExtra =
        env->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
    jmethodID setType = env->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;");
    jmethodID chooser = env->GetStaticMethodID(intentClass, "createChooser",
                                               "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
    jstring action = env->NewStringUTF("android.intent.action.SEND");
    jobject intent = env->NewObject(intentClass, ctor, action);
    jstring extraKey = env->NewStringUTF("android.intent.extra.TEXT");
    jstring extraText = env->NewStringUTF(text.c_str());
    env->CallObjectMethod(intent, putExtra, extraKey, extraText);
    jstring type = env->NewStringUTF("text/plain");
    env->CallObjectMethod(intent, setType, type);
    jstring title = env->NewStringUTF("Share");
    jobject wrapped = env->CallStaticObjectMethod(intentClass, chooser, intent, title);
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID start = env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V");
    env->CallVoidMethod(activity, start, wrapped);
    // JNI does not turn a Java exception into a C++ one: it stays pending until cleared, and would
    // otherwise surface later in unrelated Java calls.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        Debug::LogError("Share: the share chooser could not start");
    }
    // Local references are freed by themselves when native code returns to Java, which a running
    // game loop may not do for long. The activity is on the list because SDL hands it out as a
    // local reference.
    for (jobject o : {static_cast<jobject>(action), intent, static_cast<jobject>(extraKey),
                      static_cast<jobject>(extraText), static_cast<jobject>(type), static_cast<jobject>(title), wrapped,
                      static_cast<jobject>(activityClass), static_cast<jobject>(intentClass), activity})
        if (o) env->DeleteLocalRef(o);
}
#endif

}  // namespace

ZindleLogger* ZindleLogger::Instance() {
    if (local == nullptr) {
        GameObject* obj = GameObject::Create("ZindleLogger");
        ZindleLogger* made = obj->AddComponent<ZindleLogger>();
        // Normally Awake has already run inside AddComponent and set local. If it runs later, it
        // finds local equal to itself and keeps the object.
        if (local == nullptr) {  // Awake held back by a scene build
            local = made;
            GameObject::DontDestroyOnLoad(obj);
        }
    }
    return local;
}

void ZindleLogger::Awake() {
    if (local != nullptr && local != this) {
        GameObject::Destroy(gameObject);
        return;
    }
    local = this;
    GameObject::DontDestroyOnLoad(gameObject);
}

void ZindleLogger::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the real holder.
    if (local == this) local = nullptr;
}

void ZindleLogger::MoreApps() { Application::OpenURL(crosspromoHelper::StoreAddress(Application::identifier())); }

void ZindleLogger::RateUS() { Application::OpenURL(crosspromoHelper::StoreAddress(Application::identifier())); }

void ZindleLogger::PrivacyPolicy() { Application::OpenURL(AdsConfig::privacyLink()); }

std::string ZindleLogger::ShareText() {
    return "Check out " + Application::productName() + "? " + "\n" +
           crosspromoHelper::StoreAddress(Application::identifier());
}

bool ZindleLogger::Share(const std::string& text) {
    // Both checks are needed: the JNI code exists just in Android builds, and the platform
    // reported at run time must be Android too.
    if (Application::platform() != Application::Platform::ANDROID) return false;
#ifdef __ANDROID__
    StartShareChooser(text);
    return true;
#else
    (void)text;
    return false;
#endif
}

void ZindleLogger::ShareAapp() {
    if (Application::platform() != Application::Platform::ANDROID) return;
#ifdef __ANDROID__
    StartShareChooser(ShareText());
#endif
}
