#pragma once

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/detail/stack_constructor.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

// Boost's text input archive that believes no size beyond what the payload
// can still hold. Element counts and string lengths come from whatever wrote
// into the queue; Boost's own reader reserves and builds that many elements,
// or resizes a string to that many bytes, before it finds out that the
// payload ends long before. Here:
//
// - a string may be no longer than the bytes left after its length;
// - a vector may have no more elements than the bytes left could write: an
//   element is written as a fixed number of tokens (one per number or string
//   of the record, two per nested vector), and every token takes at least
//   one character and one blank.
//
// A payload that lies about a size therefore fails at once, without
// allocating for it. Everything else is read by Boost exactly as
// text_iarchive reads it, so whatever text_oarchive writes reads back.
//
// The number of tokens of an element is taken from what text_oarchive writes
// for a default-constructed one: this assumes that a default record holds no
// elements in its nested vectors, as all records of the protocol do.
class bounded_text_iarchive : public boost::archive::text_iarchive_impl<bounded_text_iarchive>
{
    using base = boost::archive::text_iarchive_impl<bounded_text_iarchive>;

public:
    // `payloadBytes`: how many bytes `in` holds from its current position to
    // the end of the payload. How far the reader has come is asked of the
    // stream buffer (pubseekoff); with a buffer that cannot tell, every size
    // is bounded by the whole payload instead.
    bounded_text_iarchive(std::istream& in, std::uintmax_t payloadBytes, unsigned int flags = 0);
    ~bounded_text_iarchive() override = default;

    // Bytes of the payload not read yet.
    std::uintmax_t bytesLeft() const;

    // How many tokens text_oarchive writes for one more element of a vector
    // of U (at least one).
    template <class U> static std::uintmax_t tokensPerElement()
    {
        static const std::uintmax_t tokens = countTokensPerElement<U>();
        return tokens;
    }

    // Reads the element count of a list written as a vector of U, refused
    // as that vector's count is when the bytes left could not write that
    // many elements: for a type that reads such a list into something else
    // than a vector.
    template <class U> void loadElementCount(boost::serialization::collection_size_type& count)
    {
        const ElementScope scope(*this, tokensPerElement<U>());
        *this >> boost::serialization::make_nvp("count", count);
    }

protected:
    friend class boost::archive::detail::interface_iarchive<bounded_text_iarchive>;
    friend class boost::archive::basic_text_iarchive<bounded_text_iarchive>;
    friend class boost::archive::load_access;

    using base::load;
    void load(std::string& s);

    template <class T> void load_override(T& t) { base::load_override(t); }
    void load_override(boost::serialization::collection_size_type& count);
    // A vector: its count is checked against the size of its elements.
    template <class U, class A> void load_override(std::vector<U, A>& v)
    {
        const ElementScope scope(*this, tokensPerElement<U>());
        base::load_override(v);
    }

private:
    // The vector being read, for as long as it is read.
    class ElementScope
    {
    public:
        ElementScope(bounded_text_iarchive& archive, std::uintmax_t tokens)
            : archive_(archive), outer_(archive.elementTokens_)
        {
            archive_.elementTokens_ = tokens;
        }
        ~ElementScope() { archive_.elementTokens_ = outer_; }
        ElementScope(const ElementScope&) = delete;
        ElementScope& operator=(const ElementScope&) = delete;

    private:
        bounded_text_iarchive& archive_;
        const std::uintmax_t outer_;
    };

    template <class U> static std::uintmax_t countTokensPerElement()
    {
        const auto tokensOf = [](std::size_t elements) {
            std::ostringstream out;
            {
                boost::archive::text_oarchive archive(out, boost::archive::no_header);
                const std::vector<U> list(elements);
                archive << list;
            }
            std::istringstream in(out.str());
            std::uintmax_t tokens = 0;
            for (std::string token; in >> token;)
                ++tokens;
            return tokens;
        };
        const std::uintmax_t one = tokensOf(1);
        const std::uintmax_t two = tokensOf(2);
        return two > one ? two - one : 1;
    }

    [[noreturn]] static void refuse(const char* what);

    const std::uintmax_t payloadBytes_;
    // Where the stream buffer was when the archive began (-1: unknown).
    const std::streamoff start_;
    // Tokens per element of the vector being read; one outside any vector.
    std::uintmax_t elementTokens_ = 1;
};

BOOST_SERIALIZATION_REGISTER_ARCHIVE(bounded_text_iarchive)

// How this archive fills a vector: element by element, as Boost fills a
// vector of elements that cannot be default-constructed, instead of building
// all the elements the count claims before reading the first. Memory then
// grows with what has been read, never with what a payload still arriving
// only announces. The bytes read are the same as Boost's own reader reads.
// Found by argument-dependent lookup from Boost's vector serialization.
template <class U, class A>
inline void load(bounded_text_iarchive& ar, std::vector<U, A>& t, const unsigned int /*version*/,
                 boost::mpl::false_)
{
    namespace bs = boost::serialization;
    const bs::library_version_type libraryVersion(ar.get_library_version());
    bs::item_version_type itemVersion(0);
    bs::collection_size_type count;
    ar >> bs::make_nvp("count", count);
    if (bs::library_version_type(3) < libraryVersion)
        ar >> bs::make_nvp("item_version", itemVersion);
    t.clear();
    for (std::size_t left = count; left > 0; --left) {
        bs::detail::stack_construct<bounded_text_iarchive, U> item(ar, itemVersion);
        ar >> bs::make_nvp("item", item.reference());
        t.push_back(std::move(item.reference()));
        ar.reset_object_address(&t.back(), &item.reference());
    }
}
