#pragma once

#include "model/Component.h"
#include "model/KindFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarv {

/// A part sold in a quantity; by itself, an other upgrade of the configuration.
class OtherParts : public Component {
public:
    std::string_view className() const override { return "OtherParts"; }
    PartKind kind() const override { return PartKind::Other; }
    const std::string& description() const final { return name_; }
    void kindFields(KindFieldSink& sink) const override { (void)sink; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    /// quantity x unitPrice, rounded once to cents.
    Result<Cents, NotAnAmount> amount() const override;

    /// The dialog's extra fields as label, value, label, value (copies). Empty
    /// for a plain part.
    [[nodiscard]] virtual std::vector<std::string> attributes() const { return {}; }
    /// Which of the extra fields' values are flags, in `attributes` order: a flag takes only
    /// what `readFlag` reads.
    [[nodiscard]] virtual std::vector<bool> flagAttributes() const { return {}; }
    /// Takes back the values of the extra fields, in `attributes` order, whole
    /// (a text loaded from a file may be longer than anyone types, and an
    /// untouched dialog must give it back as it was); a value not given leaves
    /// its field as it is. A plain part ignores them.
    virtual void setAttributes(const std::vector<std::string>& values) { (void)values; }

    const std::string& name() const { return name_; }
    void setName(std::string v) { change(name_, std::move(v)); }
    std::int16_t quantity() const { return quantity_; }
    void setQuantity(std::int16_t v) { change(quantity_, v); }
    double unitPrice() const { return unitPrice_; }
    void setUnitPrice(double v) { change(unitPrice_, v); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        v.text("name", name_);
        v.text("manufacturer", manufacturer_);
        v.count("quantity", quantity_);
        v.real("unitPrice", unitPrice_);
    }

protected:
    /// "TRUE" or "FALSE", as reports and the dialog show a flag.
    static const char* flagText(std::int16_t flag);
    /// Replaces the parent's closing empty line with `line` and closes the block again.
    static void appendAttributeLine(ReportLines& lines, std::string line);

    /// Lists each extra field it visits as its label and its value ("TRUE" or "FALSE" for a flag).
    class ExtraLister {
    public:
        explicit ExtraLister(std::vector<std::string>& shown) : shown_(shown) {}
        void text(const char*, const char* label, const std::string& value);
        void flag(const char*, const char* label, std::int16_t value);

    private:
        std::vector<std::string>& shown_;
    };

    /// Lists, for each extra field it visits, whether it is a flag.
    class FlagLister {
    public:
        explicit FlagLister(std::vector<bool>& flags) : flags_(flags) {}
        void text(const char*, const char*, const std::string&) { flags_.push_back(false); }
        void flag(const char*, const char*, std::int16_t) { flags_.push_back(true); }

    private:
        std::vector<bool>& flags_;
    };

    /// Takes the dialog's values back into the extra fields it visits, in order; a value not
    /// given, or a flag's value that says neither yes nor no, leaves its field as it is.
    class ExtraTaker {
    public:
        ExtraTaker(OtherParts& part, const std::vector<std::string>& values)
            : part_(part), values_(values) {}
        void text(const char*, const char*, std::string& field);
        void flag(const char*, const char*, std::int16_t& field);

    private:
        const std::string* next();

        OtherParts& part_;
        const std::vector<std::string>& values_;
        std::size_t next_ = 0;
    };

private:
    std::string name_;
    std::int16_t quantity_ = 0;
    double unitPrice_ = 0.0;
};

/// A part with extra fields, which `Part::extras(part, v)` visits in file order, which is the
/// dialog's, as `v.text(name, label, field)` or `v.flag(name, label, field)` (its name in the
/// file, its label in the dialog): one list serves the file and the dialog.
template <class Part> class PartWithExtras : public PartOfKind<Part, OtherParts> {
public:
    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        OtherParts::fields(v);
        InFile<V> file{v};
        Part::extras(static_cast<Part&>(*this), file);
    }

    std::vector<std::string> attributes() const final {
        std::vector<std::string> shown;
        OtherParts::ExtraLister lister(shown);
        Part::extras(static_cast<const Part&>(*this), lister);
        return shown;
    }
    std::vector<bool> flagAttributes() const final {
        std::vector<bool> flags;
        OtherParts::FlagLister lister(flags);
        Part::extras(static_cast<const Part&>(*this), lister);
        return flags;
    }
    void setAttributes(const std::vector<std::string>& values) final {
        OtherParts::ExtraTaker taker(*this, values);
        Part::extras(static_cast<Part&>(*this), taker);
    }

private:
    /// Hands the archive's visitor each extra field under its name in the file.
    template <class V> struct InFile {
        V& v;
        void text(const char* name, const char*, std::string& field) { v.text(name, field); }
        void flag(const char* name, const char*, std::int16_t& field) { v.flag(name, field); }
    };
};

} // namespace zarv
