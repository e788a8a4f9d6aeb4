#include "host/movie/MovieServices.h"

#include "host/Host.h"
#include "host/LiveObjects.h"
#include "host/quickdraw/QuickDrawServices.h"
#include "host/raster/RasterServices.h"

namespace host {

MovieServices& GetMovieServices()
{
    static MovieServices services = [] {
        // The layers movies draw through are made first, so that they
        // register first and are reset after the movies.
        static_cast<void>(raster::GetRasterServices());
        static_cast<void>(GetQuickDrawServices());
        RegisterServiceReset(&ResetMovieServices);
        RegisterLiveObjects("movies", &LiveMovies);
        return MovieServices{};
    }();
    return services;
}

void ResetMovieServices()
{
    mci::CloseAll();
    ResetMovieService();
    GetMovieServices().sourceWork = movie::SourceWork{};
}

}  // namespace host
