/*
 * Runs an AssetSystem over zip bundles and a JSON configuration, mostly written to a temporary
 * folder, and checks what each address yields. Adding the component reads the configuration and
 * opens the bundles in order; a request then looks in the caches, then in the bundles, and decodes
 * the bytes as the requested type or hands them to a template reader. Much of the checking is done
 * through captured log lines, since a failed request gives an empty result and the log tells the
 * kinds of failure apart. The system registers itself as a single instance, so scenes have to be
 * reset before another one can take its place.
 */
#include "kit/AssetBundle/AssetSystem.h"

#include "BundleTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FrameLoop.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateObject.h"
#include "engine/log/Log.h"

namespace Lumo {
namespace {

using Engine::AudioClip;
using Engine::Sprite;
using Engine::Texture2D;

const std::string Icons = "Assets/Res/MainBundle/Textures/Icons/";
const std::string Atlas = "Assets/Res/MainBundle/Textures/Blocks.png";

// Colour marks the level: white, yellow or red. Tests count the text with its markup where the
// level matters and a bare fragment where it does not.
std::string Info(const std::string& text) { return "<color=#FFFFFF><b>" + text + "</b></color>"; }
std::string Warning(const std::string& text) {
  return "<color=#FFFF00><b>" + text + "</b></color>";
}
std::string Failure(const std::string& text) {
  return "<color=#FF0000><b>" + text + "</b></color>";
}

// A PNG of a 2 x 1 picture, made by the engine's own encoder.
std::string SmallPng() {
  // The second pixel is left unset, and the test that loads Dot.png from disk expects it back with
  // alpha 0. The bytes go into the string as a range, so zero bytes inside the PNG do not cut it
  // short.
  Texture2D picture(2, 1);
  picture.SetPixel(0, 0, Engine::Color32(255, 0, 0, 255));
  std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
  return {bytes.begin(), bytes.end()};
}

// A living AssetSystem makes a later one destroy itself, so the scenes are reset on both sides of
// each test. Tests that create one system per case reset between the cases for the same reason.
class AssetSystemTest : public ::testing::Test {
protected:
  void SetUp() override { Engine::SceneManager::Reset(); }
  void TearDown() override { Engine::SceneManager::Reset(); }

  // A system over a resources folder with this configuration (none when empty) and the
  // bundles of `streaming`.
  AssetSystem* Create(const std::string& configJson) {
    // The configuration must be on disk before AddComponent, because loading happens while the
    // component is being added: the tests use the result at once, without running a frame.
    if (!configJson.empty())
      Testing::WriteBytes(temp / "Resources" / "AssetBundleConfig.json", configJson);
    return Engine::GameObject::Create("AssetSystem")
        ->AddComponent<AssetSystem>(temp / "Resources", temp / "StreamingAssets");
  }
  std::filesystem::path Streaming(const std::string& name) const {
    return temp / "StreamingAssets" / name;
  }

  Testing::TempFolder temp;
};

TEST_F(AssetSystemTest, ServesTheGeneratedAssetsOfTheBuiltBundle) {
  Engine::LogCapture log;
  // No folders are passed, so the system uses its default ones and the test needs a real
  // MainBundle.zip there.
  auto* assets = Engine::GameObject::Create("AssetSystem")->AddComponent<AssetSystem>();
  ASSERT_EQ(AssetSystem::Instance(), assets);
  EXPECT_TRUE(assets->BundleLoadCompleted());
  EXPECT_EQ(assets->LoadProgress(), 1.0f);
  EXPECT_EQ(std::filesystem::path(assets->PreformPath()).filename(), "StreamingAssets");
  const std::string bundle =
      (std::filesystem::path(assets->PreformPath()) / "MainBundle.zip").string();
  EXPECT_EQ(log.Count(Info(bundle)), 1);
  EXPECT_EQ(log.Count(Info("加载AB包成功")), 1);

  auto atlas = assets->LoadObject<Texture2D>(Atlas);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->GetWidth(), 448);
  EXPECT_EQ(atlas->GetHeight(), 448);
  EXPECT_EQ(atlas->GetName(), "Blocks");

  auto icon = assets->LoadObject<Sprite>(Icons + "DiamondSword.png");
  ASSERT_TRUE(icon && icon->texture);
  const int size = icon->texture->GetWidth();
  EXPECT_TRUE(size == 16 || size == 32) << size;
  EXPECT_EQ(icon->GetPixelRect().width, float(size));
  // A drawn shape on a transparent ground.
  auto* pixels = static_cast<Texture2D*>(icon->texture.get());
  bool transparent = false, opaque = false;
  // The conditional picks which flag to set, so one pass finds whether both kinds of pixel occur;
  // anything above alpha 0 counts as opaque.
  for (Engine::Color32 c : pixels->GetPixels()) (c.a == 0 ? transparent : opaque) = true;
  EXPECT_TRUE(transparent && opaque);

  auto castle = assets->LoadObject<TextAsset>("Assets/Res/MainBundle/StructureData/castle.json");
  ASSERT_TRUE(castle);
  // A missing entries key reads as null, which counts as empty, so it fails here just as an empty
  // list would.
  EXPECT_FALSE(nlohmann::json::parse(castle->GetText())["entries"].empty());

  auto hurt = assets->LoadObject<AudioClip>("Assets/Res/MainBundle/Audio/classic_hurt.wav");
  ASSERT_TRUE(hurt);
  EXPECT_EQ(hurt->GetName(), "classic_hurt");
  EXPECT_GT(hurt->GetLength(), 0.0f);
  EXPECT_EQ(log.Count("Not found"), 0);
}

TEST_F(AssetSystemTest, ServesTextSoundAndPicturesFromBundlesOnDisk) {
  const std::string table =
      Testing::ReadBytes(std::filesystem::path(QUB_RESOURCES_DIR) / "Tables" / "Table_Item.json");
  Engine::Testing::WriteZip(Streaming("Data.zip"), {{"Assets/Data/Table_Item.json", table},
                                                    {"Assets/Sounds/Click.wav",
                                                     Engine::Testing::MonoWav({0, 1000, -1000, 0})},
                                                    {"Assets/Textures/Dot.png", SmallPng()}});
  AssetSystem* assets = Create(R"({"paths": ["Data.zip"]})");

  auto text = assets->LoadObject<TextAsset>("Assets/Data/Table_Item.json");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetName(), "Table_Item");
  EXPECT_EQ(text->GetText(), table);
  EXPECT_TRUE(nlohmann::json::parse(text->GetText()).contains("allItemConfigs"));

  auto clip = assets->LoadObject<AudioClip>("Assets/Sounds/Click.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->GetName(), "Click");
  EXPECT_EQ(clip->GetFrameCount(), 4);

  auto dot = assets->LoadObject<Texture2D>("Assets/Textures/Dot.png");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->GetPixel(0, 0), Engine::Color32(255, 0, 0, 255));
  EXPECT_EQ(dot->GetPixel(1, 0).a, 0);
}

TEST_F(AssetSystemTest, TheSameAddressGivesTheSameObjectWithoutAskingTheBundleAgain) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/Dot.png", SmallPng()}});
  AssetSystem* assets = Create(R"({"paths": ["A.zip"]})");
  auto first = assets->LoadObject<Texture2D>("Assets/Dot.png");
  // LoadObject has already cached this address as a Texture2D, yet LoadAll can still give a
  // Sprite: the two keep separate caches.
  auto all = assets->LoadAll<Sprite>("Assets/Dot.png");
  ASSERT_TRUE(first);
  ASSERT_EQ(all.size(), 1u);

  // With the bundles gone only the caches can answer.
  assets->UnloadAssetBundles(false);
  EXPECT_EQ(assets->LoadObject<Texture2D>("Assets/Dot.png"), first);
  auto again = assets->LoadAll<Sprite>("Assets/Dot.png");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], all[0]);

  // With true the caches are emptied too, so nothing is left to answer the next request; with
  // false, above, only the bundles went.
  assets->UnloadAssetBundles(true);
  Engine::LogCapture log;
  EXPECT_FALSE(assets->LoadObject<Texture2D>("Assets/Dot.png"));
  EXPECT_EQ(log.Count(Failure("Not found Texture2D Assets/Dot.png")), 1);
}

TEST_F(AssetSystemTest, AnAssetCachedAsOneTypeIsNothingAsAnother) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/Dot.png", SmallPng()}});
  AssetSystem* assets = Create(R"({"paths": ["A.zip"]})");
  ASSERT_TRUE(assets->LoadObject<Texture2D>("Assets/Dot.png"));
  ASSERT_EQ(assets->LoadAll<Texture2D>("Assets/Dot.png").size(), 1u);
  // Capture starts after the first loads, so the empty log at the end shows that a type mismatch
  // is silent, unlike an address that no bundle holds.
  Engine::LogCapture log;
  // The first type loaded settles what the cache holds for an address: the PNG could be decoded as
  // a Sprite, but it is not decoded afresh.
  EXPECT_FALSE(assets->LoadObject<Sprite>("Assets/Dot.png"));
  EXPECT_FALSE(assets->LoadObject<TextAsset>("Assets/Dot.png"));
  EXPECT_TRUE(assets->LoadAll<Sprite>("Assets/Dot.png").empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetSystemTest, AnAssetThatDoesNotDecodeIsReportedOnceAndNotDecodedAgain) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/Broken.png", "not a picture"}});
  AssetSystem* assets = Create(R"({"paths": ["A.zip"]})");
  Engine::LogCapture log;
  EXPECT_FALSE(assets->LoadObject<Texture2D>("Assets/Broken.png"));
  // The failure is remembered, so this request returns nothing without another decode and the
  // message count stays at one. The bundle does hold the address, hence no "Not found" line.
  EXPECT_FALSE(assets->LoadObject<Texture2D>("Assets/Broken.png"));
  EXPECT_EQ(log.Count("cannot decode"), 1);
  EXPECT_EQ(log.Count("Not found"), 0);
}

TEST_F(AssetSystemTest, MissingAddressesAreLoggedOnEveryRequest) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/Dot.png", SmallPng()}});
  AssetSystem* assets = Create(R"({"paths": ["A.zip"]})");
  Engine::LogCapture log;
  // An absent address is reported again on the next request, unlike a failed decode, so two
  // requests give two lines.
  EXPECT_FALSE(assets->LoadObject<Sprite>("Assets/Missing.png"));
  EXPECT_FALSE(assets->LoadObject<Sprite>("Assets/Missing.png"));
  EXPECT_EQ(log.Count(Failure("Not found Sprite Assets/Missing.png")), 2);
  // Addresses are exact paths.
  EXPECT_FALSE(assets->LoadObject<TextAsset>("assets/dot.png"));
  EXPECT_EQ(log.Count(Failure("Not found TextAsset assets/dot.png")), 1);

  log.Clear();
  // An empty address is silent, and so is LoadAll for a missing one; here it takes LoadObject with
  // a non-empty address to report an absence.
  EXPECT_FALSE(assets->LoadObject<Sprite>(""));
  EXPECT_TRUE(assets->LoadAll<Sprite>("").empty());
  EXPECT_TRUE(assets->LoadAll<Sprite>("Assets/Missing.png").empty());
  EXPECT_TRUE(log.Lines().empty());
}

// The component of a test template: its file's text, and whether it woke.
class Sign : public Engine::Component {
public:
  explicit Sign(std::string shown) : text(std::move(shown)) {}
  std::string text;
  bool awake = false;

protected:
  void Awake() override { awake = true; }
};

// Not put on the template object, so a request for it exercises a component that the template
// lacks.
class Stamp : public Engine::Component {};

// Template files of the test: an object named "Sign" carrying its text; "refuse" is refused.
class TemplateAssetSystemTest : public AssetSystemTest {
protected:
  void SetUp() override {
    AssetSystemTest::SetUp();
    // The reader is set on the class, while the lambda counts through this fixture's this pointer.
    // TearDown therefore has to remove it; a reader left in place would later write to a destroyed
    // fixture.
    AssetSystem::SetTemplateReader([this](AssetSystem&, const std::string&, std::span<const std::uint8_t> bytes) {
      ++reads;
      std::string text(bytes.begin(), bytes.end());
      if (text == "refuse") return Engine::Template{};
      // The text is captured by value because the template may build its object later, when the
      // bytes, passed in as a mere view, can be gone.
      return Engine::Template([text](Engine::Scene& scene) {
        Engine::GameObject* sign = scene.CreateGameObject("Sign");
        sign->AddComponent<Sign>(text);
        return sign;
      });
    });
  }
  void TearDown() override {
    AssetSystem::SetTemplateReader(nullptr);
    AssetSystemTest::TearDown();
  }
  int reads = 0;
};

TEST_F(TemplateAssetSystemTest, AComponentTypeGivesTheComponentOfTheTemplateObject) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/Sign.obj", "hello"}, {"Assets/Bad.obj", "refuse"}});
  AssetSystem* assets = Create(R"({"paths": ["A.zip"]})");
  // The component sits on a template object kept out of the running scene, which is why Find does
  // not see it and Awake has not run.
  const std::shared_ptr<Sign> sign = assets->LoadObject<Sign>("Assets/Sign.obj");
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->text, "hello");
  EXPECT_EQ(sign->gameObject()->name(), "Sign");
  EXPECT_FALSE(sign->awake) << "a template never wakes";
  EXPECT_EQ(Engine::GameObject::Find("Sign"), nullptr);
  EXPECT_EQ(assets->LoadObject<Sign>("Assets/Sign.obj"), sign);
  EXPECT_EQ(reads, 1);

  Engine::LogCapture log;
  // A component the template lacks, or the file taken as another asset type: nothing.
  EXPECT_FALSE(assets->LoadObject<Stamp>("Assets/Sign.obj"));
  EXPECT_FALSE(assets->LoadObject<TextAsset>("Assets/Sign.obj"));
  // A refused file is read once and stays missing.
  EXPECT_FALSE(assets->LoadObject<Sign>("Assets/Bad.obj"));
  EXPECT_FALSE(assets->LoadObject<Sign>("Assets/Bad.obj"));
  // One read of Sign.obj and one of Bad.obj: the mismatched types and the repeated requests were
  // answered from what was kept, including the refusal.
  EXPECT_EQ(reads, 2);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(assets->LoadObject<Sign>("Assets/None.obj"));
  EXPECT_EQ(log.Count(Failure("Not found Sign Assets/None.obj")), 1);

  // Copies are live objects of their own, and the template outlives the caches for its holders.
  Engine::GameObject* copy = Engine::Instantiate(*sign, {1, 2, 3}, Engine::Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetComponent<Sign>(), sign.get());
  EXPECT_TRUE(copy->GetComponent<Sign>()->awake);
  assets->UnloadAssetBundles(true);
  // sign shares ownership, so emptying the caches ends the system's hold on the template but not
  // the object's life.
  EXPECT_EQ(sign->text, "hello");
}

TEST_F(AssetSystemTest, WithoutATemplateReaderAComponentTypeIsNothing) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/Sign.obj", "hello"}});
  AssetSystem* assets = Create(R"({"paths": ["A.zip"]})");
  Engine::LogCapture log;
  // AssetSystem serves here as a component type already at hand. The base fixture installs no
  // reader, so the file is not turned into a template and the log says why.
  EXPECT_FALSE(assets->LoadObject<AssetSystem>("Assets/Sign.obj"));
  EXPECT_EQ(log.Count("no template reader, so Assets/Sign.obj is not read"), 1);
}

TEST_F(AssetSystemTest, LoadAllOfAComponentTypeIsNothing) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/Dot.png", SmallPng()}});
  AssetSystem* assets = Create(R"({"paths": ["A.zip"]})");
  EXPECT_TRUE(assets->LoadAll<AssetSystem>("Assets/Dot.png").empty());
}

TEST_F(AssetSystemTest, TheFirstConfiguredBundleHoldingAnAddressAnswers) {
  Engine::Testing::WriteZip(Streaming("A.zip"),
                            {{"Assets/same.txt", "from A"}, {"Assets/a.txt", "a"}});
  Engine::Testing::WriteZip(Streaming("Sub/B.zip"),
                            {{"Assets/same.txt", "from B"}, {"Assets/b.txt", "b"}});
  struct Case {
    std::string config;
    std::string expected;
  };
  // Both bundles hold same.txt, so the order in paths decides between them. The second case is a
  // raw string: JSON turns its double backslash into a single one, and that path must still find
  // Sub/B.zip.
  const Case cases[] = {
      {R"({"paths": ["A.zip", "Sub/B.zip"]})", "from A"},
      {R"({"paths": ["Sub\\B.zip", "A.zip"]})", "from B"},
  };
  for (const Case& c : cases) {
    Engine::SceneManager::Reset();
    AssetSystem* assets = Create(c.config);
    auto same = assets->LoadObject<TextAsset>("Assets/same.txt");
    ASSERT_TRUE(same) << c.config;
    EXPECT_EQ(same->GetText(), c.expected);
    // Addresses held by one bundle only are found whatever its place.
    for (const char* address : {"Assets/a.txt", "Assets/b.txt"})
      EXPECT_TRUE(assets->LoadObject<TextAsset>(address)) << address << " in " << c.config;
  }
}

TEST_F(AssetSystemTest, ABundleThatFailsLeavesItsSlotEmptyAndTheOthersServe) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/a.txt", "a"}});
  Testing::WriteBytes(Streaming("Broken.zip"), "not a zip");
  Engine::LogCapture log;
  // The good bundle stands last, so it can serve only if loading goes on after a missing file and
  // an unreadable one.
  AssetSystem* assets = Create(R"({"paths": ["Missing.zip", "Broken.zip", "A.zip"]})");
  for (const char* name : {"Missing.zip", "Broken.zip"}) {
    const std::string full = Streaming(name).string();
    EXPECT_EQ(log.Count(Info(full)), 1) << name;
    EXPECT_EQ(log.Count(Failure("AB包请求失败 path => " + full)), 1) << name;
  }
  EXPECT_EQ(log.Count(Info("加载AB包成功")), 1);
  // Completed means that loading is over, not that each bundle opened; progress reaches 1 despite
  // the two failures.
  EXPECT_TRUE(assets->BundleLoadCompleted());
  EXPECT_EQ(assets->LoadProgress(), 1.0f);
  EXPECT_TRUE(assets->LoadObject<TextAsset>("Assets/a.txt"));
}

TEST_F(AssetSystemTest, WithoutAConfigurationNothingIsFound) {
  Testing::WriteBytes(temp / "Broken" / "AssetBundleConfig.json", "{ \"paths\": [");
  struct Case {
    std::string name;
    std::filesystem::path resources;
    int parseErrors;
  };
  // The Nothing folder is not created, so there is no text to parse; Broken holds JSON cut off
  // inside its list and logs one parse error. Both end alike: no configuration, loading complete
  // and lookups that miss.
  const Case cases[] = {{"missing", temp / "Nothing", 0}, {"broken", temp / "Broken", 1}};
  for (const Case& c : cases) {
    Engine::SceneManager::Reset();
    Engine::LogCapture log;
    auto* assets = Engine::GameObject::Create("AssetSystem")
                       ->AddComponent<AssetSystem>(c.resources, temp / "StreamingAssets");
    EXPECT_EQ(log.Count(Warning("AssetSystem: 找不到AssetBundleConfig配置文件!!")), 1) << c.name;
    EXPECT_EQ(log.Count("AssetBundleConfig.json: "), c.parseErrors) << c.name;
    EXPECT_FALSE(assets->GetConfig());
    EXPECT_TRUE(assets->BundleLoadCompleted());
    EXPECT_EQ(assets->LoadProgress(), 1.0f);
    EXPECT_FALSE(assets->LoadObject<Texture2D>(Atlas));
    EXPECT_EQ(log.Count(Failure("Not found Texture2D " + Atlas)), 1);
  }
}

TEST_F(AssetSystemTest, AnEmptyBundleListIsReported) {
  Engine::LogCapture log;
  AssetSystem* assets = Create(R"({"simulation": true, "paths": []})");
  // An empty list is not the same as no configuration: the object exists and its simulation flag
  // can be read, and the log has a message of its own.
  ASSERT_TRUE(assets->GetConfig());
  EXPECT_TRUE(assets->GetConfig()->simulation);
  EXPECT_EQ(log.Count(Info("不存在AB包")), 1);
  EXPECT_EQ(log.Count("加载AB包成功"), 0);
  EXPECT_TRUE(assets->BundleLoadCompleted());
  EXPECT_EQ(assets->LoadProgress(), 1.0f);
}

TEST_F(AssetSystemTest, ASecondSystemDestroysItselfAndTheFirstSurvivesSceneLoads) {
  Engine::Testing::WriteZip(Streaming("A.zip"), {{"Assets/a.txt", "a"}});
  AssetSystem* first = Create(R"({"paths": ["A.zip"]})");
  Engine::GameObject* firstObject = first->gameObject();
  Engine::GameObject::Create("Second")->AddComponent<AssetSystem>(temp / "Resources",
                                                                  temp / "StreamingAssets");
  Engine::FrameLoop loop;
  // The second system's destruction is complete once a frame has run, so the lookups come after
  // it.
  loop.RunFrame();
  EXPECT_EQ(Engine::GameObject::Find("Second"), nullptr);
  EXPECT_EQ(Engine::GameObject::Find("AssetSystem"), firstObject);
  EXPECT_EQ(AssetSystem::Instance(), first);

  Engine::SceneManager::RegisterScene(0, "Menu", [](Engine::Scene&) {});
  // The new scene builds nothing, so the system found after the load is the first one carried
  // over, with its bundle still answering.
  Engine::SceneManager::LoadScene(0);
  loop.RunFrame();
  EXPECT_EQ(Engine::GameObject::Find("AssetSystem"), firstObject);
  EXPECT_TRUE(first->LoadObject<TextAsset>("Assets/a.txt"));

  // Destroying the registered system must also clear the instance, or Instance would go on
  // returning a dead object.
  Engine::Destroy(firstObject);
  loop.RunFrame();
  EXPECT_EQ(AssetSystem::Instance(), nullptr);
}

}  // namespace
}  // namespace Lumo
